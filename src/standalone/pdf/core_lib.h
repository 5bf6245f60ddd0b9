/*
 * Declares the COM object that offers a host the library's services on documents, pages and text:
 * building content, rendering, text extraction and fonts. Each call reports by HRESULT and hands
 * its results back through out-parameters. The font calls that take a document look the ResourceId
 * up in that document's file each time, so an id means something only together with its document.
 */
#pragma once

#include "host/content_services.h"
#include "utility/memory/com_object.h"

namespace foliant::standalone {

/// It has no state: what it computes belongs to the documents, pages and texts that it is given.
class CoreLib final : public ComObject<ICoreLib, IContentServices> {
 public:
  HRESULT CreateQuadList(IQuadList** quads) override;
  HRESULT ParseDate(const char16_t* text, double* date) override;
  HRESULT CreateTextParams(uint32_t version, ITextParams** params) override;
  HRESULT CreateContentBuilder(IContentBuilder** builder) override;
  HRESULT CreateClipRegion(IClipRegion** region) override;

  HRESULT EncodeImage(IDocument* document, IContentItem* item, IStream* png, HostBool flags,
                      IUnknown* options) override;
  HRESULT RenderItems(IContentObject* content, IContentBuilder* builder, const uint32_t* indices,
                      uint32_t count, const RectF* clip, IStream* png, const Matrix* toPixels,
                      IUnknown* options) override;
  HRESULT ConvertTextToCurves(IContentObject* content, IContentItem* text,
                              Array<ComPtr<IContentItem>>* paths,
                              Array<ComPtr<IContentObject>>* others) override;

  HRESULT GetFilteredText(IPage* page, IContentBuilder* builder, ITextParams* params,
                          IPageText** text) override;
  HRESULT GetCharItemPaths(IPageText* text, uint32_t first, uint32_t last,
                           Array<ItemPath>* paths) override;
  HRESULT GetBlockItemPath(IPageText* text, ITextBlock* block, ItemPath* path) override;
  HRESULT ListItemPaths(IPageText* text, Array<ItemPath>* paths) override;

  // A null document, a null stream or an id that the document's file doesn't know gives
  // E_INVALIDARG, before anything is written.
  HRESULT WriteFontProgram(IDocument* document, ResourceId font, IStream* program) override;
  // The weight is only ever 400 or 700. S_FALSE means that the font has no family name: `italic`
  // and `weight` are then filled in, but `family` is not written.
  HRESULT GetFontFamily(IDocument* document, ResourceId font, BSTR* family, HostBool* italic,
                        int32_t* weight) override;
  HRESULT GetFontFace(IDocument* document, ResourceId font, BSTR* name, HostBool* italic,
                      HostBool* bold) override;
  HRESULT GetFontMetrics(IDocument* document, ResourceId font, FontMetrics* metrics) override;
  // Sizes are in half points, so 24 asks for 12-point text, while the width and height come back
  // in points.
  HRESULT MeasureText(const char16_t* fontName, uint32_t halfPoints, HostBool italic, HostBool bold,
                      const char16_t* text, double* width, double* height) override;

  HRESULT CollectLinkRegions(IPage* page, Array<LinkRegion>* regions) override;
};

}  // namespace foliant::standalone
