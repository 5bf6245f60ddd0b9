#pragma once

// What a page draws: a tree of content objects, each a list of items in painting order.

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "host/graphic_state.h"
#include "utility/memory/array.h"

namespace foliant {

struct IContentObject;
struct IDocument;
struct IPageText;
struct ITextParams;

/// The item indices that lead from a content object down through forms to one item.
using ItemPath = Array<uint32_t>;

enum class ItemKind : int32_t {
  Path = 0,
  Text = 1,
  Image = 2,
  InlineImage = 3,
  Form = 4,
  Shading = 5,
  BeginMark = 8,  ///< Opens a marked-content section, which may be a hidden layer.
  EndMark = 9,
};

/// The bits of IContentItem::GetPaintFlags.
namespace paint {
inline constexpr uint32_t kStroked = 0x1;
inline constexpr uint32_t kFilled = 0x2;
inline constexpr uint32_t kEvenOdd = 0x8;
}  // namespace paint

struct IImage : IUnknown {
  /// The image has no colours of its own; it paints with the fill colour.
  static constexpr uint32_t kStencil = 0x1;

  virtual HRESULT GetFlags(uint32_t* flags) = 0;                         // 3
  virtual HRESULT GetWidth(uint32_t* pixels) = 0;                        // 4
  virtual HRESULT GetHeight(uint32_t* pixels) = 0;                       // 5
  virtual HRESULT GetDimensions(uint32_t* width, uint32_t* height) = 0;  // 6
  /// Null when the image has none.
  virtual HRESULT GetMask(IImage** mask) = 0;  // 7
};

struct ITextObject : IUnknown {
  UNUSED_SLOTS(3, 1);
  /// From the space of the text, whose x runs along the baseline, to the item's own space.
  virtual HRESULT GetMatrix(Matrix* matrix) = 0;  // 4
};

struct IContentItem : IUnknown {
  virtual HRESULT GetType(ItemKind* kind) = 0;  // 3
  UNUSED_SLOTS(4, 1);
  /// In the space of the item's content; not always normalised.
  virtual HRESULT GetBounds(RectD* bounds) = 0;  // 5
  /// From the item's own space to that of its content. An image's own space is the unit square.
  virtual HRESULT GetObjectMatrix(Matrix* matrix) = 0;  // 6
  UNUSED_SLOTS(7, 1);
  virtual HRESULT GetGraphicState(IGraphicState** state) = 0;  // 8
  UNUSED_SLOTS(9, 1);
  virtual HRESULT GetColorState(IColorState** state) = 0;  // 10
  UNUSED_SLOTS(11, 1);
  virtual HRESULT GetTextObject(ITextObject** text) = 0;  // 12
  UNUSED_SLOTS(13, 1);
  virtual HRESULT GetExtGState(IExtGState** state) = 0;  // 14
  UNUSED_SLOTS(15, 7);
  virtual HRESULT GetPathSize(uint32_t* opCount, uint32_t* coordinateCount) = 0;  // 22
  /// In the item's own space.
  virtual HRESULT GetPath(PathOp* ops, uint32_t opCount, double* coordinates,
                          uint32_t coordinateCount) = 0;  // 23
  UNUSED_SLOTS(24, 3);
  virtual HRESULT GetPaintFlags(uint32_t* flags) = 0;  // 27
  UNUSED_SLOTS(28, 1);
  /// The same for every use of one image; kNoResource for an inline image.
  virtual HRESULT GetImageId(ResourceId* id) = 0;  // 29
  virtual HRESULT GetImage(IImage** image) = 0;    // 30
  UNUSED_SLOTS(31, 6);
  virtual HRESULT GetFormId(ResourceId* id) = 0;  // 37
  UNUSED_SLOTS(38, 7);
  /// The layer that a BeginMark item opens, or null.
  virtual HRESULT GetOptionalContent(IUnknown** layer) = 0;  // 45
};

struct IItemList : IUnknown {
  virtual HRESULT GetCount(uint32_t* count) = 0;                     // 3
  virtual HRESULT GetItem(uint32_t index, IContentItem** item) = 0;  // 4
};

/// The content of a page, of a form or of an annotation's appearance.
struct IContentObject : IUnknown {
  virtual HRESULT GetItems(IItemList** items) = 0;        // 3
  virtual HRESULT GetDocument(IDocument** document) = 0;  // 4
  /// In its own space; not always normalised.
  virtual HRESULT GetBounds(RectD* bounds) = 0;  // 5
  UNUSED_SLOTS(6, 1);
  virtual HRESULT GetMatrix(Matrix* matrix) = 0;  // 7
  UNUSED_SLOTS(8, 20);
  /// The text of the content, already mapped by `matrix`.
  virtual HRESULT GetText(ITextParams* params, const Matrix* matrix, IPageText** text) = 0;  // 28
  /// What IForm::OpenContent needs to open the forms of this content.
  virtual HRESULT GetContext(IUnknown** context) = 0;  // 29
};

/// Asks for content that is only read.
inline constexpr uint32_t kReadContent = 1;

struct IForm : IUnknown {
  UNUSED_SLOTS(3, 1);
  /// From the form's space to the own space of the item that shows it.
  virtual HRESULT GetMatrix(Matrix* matrix) = 0;  // 4
  UNUSED_SLOTS(5, 1);
  /// In the form's space.
  virtual HRESULT GetBBox(RectD* box) = 0;  // 6
  UNUSED_SLOTS(7, 5);
  virtual HRESULT GetContent(uint32_t access, IContentObject** content) = 0;  // 12
  virtual HRESULT OpenContent(IUnknown* context, uint32_t access,
                              IContentObject** content) = 0;  // 13
};

}  // namespace foliant
