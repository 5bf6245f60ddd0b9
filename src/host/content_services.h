#pragma once

// The host's core library: what it computes from a document's content.

#include "host/document.h"
#include "host/page_text.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"
#include "utility/text/strings.h"

namespace foliant {

/// The plug-in's answer to "shall this item be drawn?".
struct IContentFilter : IUnknown {
  static constexpr GUID kIid = MakeGuid("B9D001F0-1382-401A-A042-F34B01A2F1DF");

  /// Entry 0 of `path` stands for the content being drawn, entry 1 is the index of one of its
  /// items, and each further entry that of an item within a form. S_FALSE leaves the choice to the
  /// host.
  virtual HRESULT Include(const uint32_t* path, uint32_t depth, HostBool* draw) = 0;  // 3
};

/// The settings under which content is drawn.
struct IContentBuilder : IUnknown {
  /// The purpose that IsAnnotVisible is asked about.
  static constexpr uint32_t kForExport = 2;
  static constexpr uint32_t kAnnotHidden = 0x2;

  UNUSED_SLOTS(3, 16);
  virtual HRESULT SetFilter(IContentFilter* filter) = 0;  // 19
  UNUSED_SLOTS(20, 7);
  virtual HRESULT IsContentVisible(IUnknown* layer, HostBool* visible) = 0;  // 27
  virtual HRESULT IsAnnotVisible(IDocument* document, IAnnot* annot, uint32_t purpose,
                                 HostBool* visible) = 0;                                   // 28
  virtual HRESULT GetAnnotFlags(IDocument* document, IAnnot* annot, uint32_t* flags) = 0;  // 29
};

/// Where a link lies, in user space. A region without quads covers the page.
struct LinkRegion {
  Array<Quad> quads;
  WideString url;
};

/// In thousandths of the em.
struct FontMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;  ///< Negative below the baseline.
  uint32_t metricC = 0;
  uint32_t metricD = 0;
  int32_t lineGap = 0;
};

/// The arrays that these methods fill take their room from the heap that the modules share.
struct IContentServices : IUnknown {
  static constexpr GUID kIid = MakeGuid("60AD2B59-E867-48DC-BDF5-26B94615CCE5");

  /// The pixels of an image item as a PNG, with its mask as alpha.
  virtual HRESULT EncodeImage(IDocument* document, IContentItem* item, IStream* png, HostBool flags,
                              IUnknown* options) = 0;  // 3
  /// Draws the items through the builder's filter as a PNG with a transparent background. It covers
  /// the items' bounds, grown by one unit and cut to `clip`, whose `top` is the larger y.
  /// `toPixels` leads from the content's space to pixels with y downward.
  virtual HRESULT RenderItems(IContentObject* content, IContentBuilder* builder,
                              const uint32_t* indices, uint32_t count, const RectF* clip,
                              IStream* png, const Matrix* toPixels, IUnknown* options) = 0;  // 4
  /// The outlines of a text item as path items of the same content, and the glyphs that are
  /// drawings of their own as content objects.
  virtual HRESULT ConvertTextToCurves(IContentObject* content, IContentItem* text,
                                      Array<ComPtr<IContentItem>>* paths,
                                      Array<ComPtr<IContentObject>>* others) = 0;  // 5
  /// The text items that draw the characters from `first` to `last`.
  virtual HRESULT GetCharItemPaths(IPageText* text, uint32_t first, uint32_t last,
                                   Array<ItemPath>* paths) = 0;  // 6
  /// A TrueType program that covers the whole document. S_FALSE when the font is not embeddable.
  virtual HRESULT WriteFontProgram(IDocument* document, ResourceId font,
                                   IStream* program) = 0;  // 7
  /// The family that can stand in for the font. S_FALSE when there is none.
  virtual HRESULT GetFontFamily(IDocument* document, ResourceId font, BSTR* family,
                                HostBool* italic, int32_t* weight) = 0;  // 8
  /// The name and style of the program that WriteFontProgram gives.
  virtual HRESULT GetFontFace(IDocument* document, ResourceId font, BSTR* name, HostBool* italic,
                              HostBool* bold) = 0;  // 9
  UNUSED_SLOTS(10, 4);
  virtual HRESULT GetFontMetrics(IDocument* document, ResourceId font,
                                 FontMetrics* metrics) = 0;  // 14
  /// The text item with which a block begins.
  virtual HRESULT GetBlockItemPath(IPageText* text, ITextBlock* block, ItemPath* path) = 0;  // 15
  /// The extent in points.
  virtual HRESULT MeasureText(const char16_t* fontName, uint32_t halfPoints, HostBool italic,
                              HostBool bold, const char16_t* text, double* width,
                              double* height) = 0;  // 16
  /// The text of the items that the builder's filter lets through.
  virtual HRESULT GetFilteredText(IPage* page, IContentBuilder* builder, ITextParams* params,
                                  IPageText** text) = 0;  // 17
  /// Appends the page's links.
  virtual HRESULT CollectLinkRegions(IPage* page, Array<LinkRegion>* regions) = 0;  // 18
  /// Replaces `paths` by the path items that the text has taken up as its underlines and strikes.
  virtual HRESULT ListItemPaths(IPageText* text, Array<ItemPath>* paths) = 0;  // 19
};

/// The library "QMK". It also offers IContentServices.
struct ICoreLib : IUnknown {
  static constexpr GUID kIid = MakeGuid("06052A56-664B-4437-8F8C-9D697D1720B8");

  UNUSED_SLOTS(3, 23);
  virtual HRESULT CreateQuadList(IQuadList** quads) = 0;  // 26
  /// The list that IPageText::GetRangeBox measures into.
  HRESULT GetMeasureContext(IQuadList** quads) { return CreateQuadList(quads); }
  /// A PDF date as days since 30 December 1899.
  virtual HRESULT ParseDate(const char16_t* text, double* date) = 0;  // 27
  UNUSED_SLOTS(28, 1);
  virtual HRESULT CreateTextParams(uint32_t version, ITextParams** params) = 0;  // 29
  UNUSED_SLOTS(30, 1);
  virtual HRESULT CreateContentBuilder(IContentBuilder** builder) = 0;  // 31
  UNUSED_SLOTS(32, 14);
  virtual HRESULT CreateClipRegion(IClipRegion** region) = 0;  // 46
};

}  // namespace foliant
