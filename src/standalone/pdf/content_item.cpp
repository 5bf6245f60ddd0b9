/*
 * Shows recorded items to the plug-in as read-only COM objects. A list holds a span over a
 * recording's items and wraps one in a new object each time it is asked; that object in turn makes
 * the objects for text, image and state on request. Lists and items refer to the recording's
 * memory instead of copying it, so each carries a ContentRef that keeps the recording alive.
 */
#include "standalone/pdf/content_item.h"

#include <algorithm>

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/item_state.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

class Image final : public ComObject<IImage> {
 public:
  explicit Image(const ImageInfo& info) : info_(info) {}

  HRESULT GetFlags(uint32_t* flags) override { return Give(flags, info_.stencil ? kStencil : 0); }
  HRESULT GetWidth(uint32_t* pixels) override { return Give(pixels, info_.size.width); }
  HRESULT GetHeight(uint32_t* pixels) override { return Give(pixels, info_.size.height); }
  HRESULT GetDimensions(uint32_t* width, uint32_t* height) override {
    RETURN_IF_FAILED(GetWidth(width));
    return GetHeight(height);
  }
  HRESULT GetMask(IImage** mask) override {
    return info_.mask ? GiveNew<Image>(mask, ImageInfo{*info_.mask}) : Give(mask, nullptr);
  }

 private:
  ImageInfo info_;
};

class TextObject final : public ComObject<ITextObject> {
 public:
  // Dividing the item's matrix out of the first glyph's leaves the part that belongs to the text:
  // a glyph scaled by 24 in an item scaled by 2 gives 12. An item without glyphs keeps the default
  // matrix.
  explicit TextObject(const Item& item) {
    if (!item.glyphs.empty()) matrix_ = item.glyphs[0].input.matrix.Concat(item.matrix.Invert());
  }

  HRESULT GetMatrix(Matrix* matrix) override { return Give(matrix, matrix_); }

 private:
  Matrix matrix_;
};

class ContentItem final : public ComObject<IContentItem> {
 public:
  ContentItem(ContentRef owner, const Item& item) : owner_(std::move(owner)), item_(item) {}

  const Item& Recorded() const { return item_; }

  HRESULT GetType(ItemKind* kind) override { return Give(kind, item_.kind); }
  HRESULT GetBounds(RectD* bounds) override { return Give(bounds, item_.bounds); }
  HRESULT GetObjectMatrix(Matrix* matrix) override { return Give(matrix, item_.matrix); }
  HRESULT GetPaintFlags(uint32_t* flags) override { return Give(flags, item_.paintFlags); }
  HRESULT GetImageId(ResourceId* id) override { return Give(id, item_.imageId); }
  HRESULT GetOptionalContent(IUnknown** layer) override { return Give(layer, nullptr); }

  HRESULT GetGraphicState(IGraphicState** state) override { return GiveState(state); }
  HRESULT GetColorState(IColorState** state) override { return GiveState(state); }
  HRESULT GetExtGState(IExtGState** state) override { return GiveState(state); }

  HRESULT GetTextObject(ITextObject** text) override {
    return item_.kind == ItemKind::Text ? GiveNew<TextObject>(text, item_) : E_INVALIDARG;
  }

  HRESULT GetImage(IImage** image) override {
    return item_.image ? GiveNew<Image>(image, ImageInfo::Of(*item_.image)) : E_INVALIDARG;
  }

  // Form ids count up from the recording's first one: with firstFormId 100, the form at index 2 is
  // 102.
  HRESULT GetFormId(ResourceId* id) override {
    return Give(id, item_.form ? owner_.recording->firstFormId + item_.form->index : kNoResource);
  }

  HRESULT GetPathSize(uint32_t* opCount, uint32_t* coordinateCount) override {
    return Serve([&] {
      if (!opCount || !coordinateCount) return E_POINTER;
      *opCount = static_cast<uint32_t>(Outline().ops.size());
      *coordinateCount = static_cast<uint32_t>(Outline().coordinates.size());
      return S_OK;
    });
  }

  // Takes buffers of at least the sizes that GetPathSize reports. Both capacities are checked
  // before anything is copied, so a path of 3 operations refuses room for 2 and writes nothing; in
  // larger buffers the tail stays untouched.
  HRESULT GetPath(PathOp* ops, uint32_t opCount, double* coordinates,
                  uint32_t coordinateCount) override {
    return Serve([&] {
      const Path& path = Outline();
      if (opCount < path.ops.size() || coordinateCount < path.coordinates.size()) {
        return E_INVALIDARG;
      }
      std::ranges::copy(path.ops, ops);
      std::ranges::copy(path.coordinates, coordinates);
      return S_OK;
    });
  }

 private:
  template <typename Interface>
  HRESULT GiveState(Interface** state) {
    return GiveNew<ItemState>(state, owner_, item_);
  }

  // Converts on first use and keeps the result, so GetPathSize and GetPath agree on the sizes and
  // share one conversion.
  const Path& Outline() {
    if (!outline_) outline_ = ToPath(item_.path.Get());
    return *outline_;
  }

  ContentRef owner_;
  // Refers into the recording that `owner_` holds, and would dangle without it.
  const Item& item_;
  std::optional<Path> outline_;
};

class ItemList final : public ComObject<IItemList> {
 public:
  ItemList(ContentRef owner, std::span<const Item> items)
      : owner_(std::move(owner)), items_(items) {}

  HRESULT GetCount(uint32_t* count) override {
    return Give(count, static_cast<uint32_t>(items_.size()));
  }
  HRESULT GetItem(uint32_t index, IContentItem** item) override {
    // The span does not check its index, so with 3 items an index of 3 has to be refused here.
    return index < items_.size() ? GiveNew<ContentItem>(item, owner_, items_[index]) : E_INVALIDARG;
  }

 private:
  ContentRef owner_;
  std::span<const Item> items_;
};

}  // namespace

ComPtr<IItemList> MakeItemList(const ContentRef& owner, std::span<const Item> items) {
  return MakeCom<ItemList>(owner, items);
}

ComPtr<IContentItem> MakeContentItem(const ContentRef& owner, const Item& item) {
  return MakeCom<ContentItem>(owner, item);
}

// The cast is unchecked: an IContentItem of another class would be undefined behaviour. The
// reference returned lasts only as long as the item's recording.
const Item& ItemOf(IContentItem& item) { return static_cast<ContentItem&>(item).Recorded(); }

ComPtr<IImage> MakeImage(const ImageInfo& info) { return MakeCom<Image>(info); }

}  // namespace foliant::standalone
