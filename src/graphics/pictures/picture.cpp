/*
 * Turns items of one content level into a PNG media part and describes where it sits on the page.
 * MakePicture screens the input, then a PictureMaker built for this one call loads the first item
 * and unites the item boxes. From there it either has the host encode a lone image unchanged or
 * render the items to pixels. Both ways fill the same picture_ and medium_, and an empty medium_
 * at the end means there is nothing to show. Only then is the medium related to the current part
 * and the picture handed out.
 */
#include "graphics/pictures/picture.h"

#include "analysis/content/rendering_decision.h"
#include "host/content_access.h"
#include "host/host_call.h"
#include "job/content_filter.h"
#include "job/scratch_stream.h"

namespace foliant {
namespace {

constexpr double kPointsPerInch = 72;
/// The host renders this much around the items' bounds, for their soft edges.
constexpr float kRenderMargin = 1;

// The address comparison marks the first item, whose box replaces `united` rather than being
// joined to what the caller had there. With no indices `united` stays untouched.
HRESULT UniteItemBoxes(IContentObject& content, std::span<const uint32_t> indices, RectF& united) {
  for (const uint32_t& index : indices) {
    ComPtr<IContentItem> item;
    RectF box;
    RETURN_IF_FAILED(GetItemAt(content, index, item));
    RETURN_IF_FAILED(GetItemBox(*item, box));
    united = &index == indices.data() ? box : united.Union(box);
  }
  return S_OK;
}

// Serves one Make call: first_, picture_ and medium_ carry results between the steps and are not
// reset. It holds references to the level and the indices, so both must outlive it.
class PictureMaker {
 public:
  PictureMaker(Page& page, PictureStore& store, const ContentLevel& level,
               std::span<const uint32_t> indices)
      : page_(page), job_(page.job), store_(store), level_(level), indices_(indices) {}

  // first_ has to be loaded before anything else, as Encode and MakeFilter read it. `indices_`
  // must not be empty.
  HRESULT Make(ItemKind kind, std::optional<Picture>& picture) {
    RectF box;
    RETURN_IF_FAILED(GetItemAt(*level_.content, indices_.front(), first_));
    RETURN_IF_FAILED(UniteItemBoxes(*level_.content, indices_, box));
    picture_.box = level_.matrix.MapBounds(box);

    const bool isDirect = kind == ItemKind::Image && indices_.size() == 1 &&
                          ImageStaysAsItIs(*first_, level_.matrix, level_.clip);
    const bool isFine = kind == ItemKind::Path || kind == ItemKind::Text;
    RETURN_IF_FAILED(
        isDirect ? Encode() : Render(box, isFine ? job_.options.dpiText : job_.options.dpiCommon));
    // Success without a medium leaves `picture` empty, for example after an empty clip or a PNG of
    // no bytes.
    if (!medium_) return S_OK;

    store_.Relate(picture_.id, *medium_);
    picture_.mediaName = medium_->mediaName;
    picture = picture_;
    return S_OK;
  }

 private:
  HRESULT Encode() {
    // An image fills the unit square of its own space, so mapping {0, 0, 1, 1} through the item's
    // matrix and then the level's gives its place on the page.
    const Matrix combined = Ask(*first_, &IContentItem::GetObjectMatrix).Concat(level_.matrix);
    const std::optional placement = ComputeShapePlacementInt(page_.units, combined, {0, 0, 1, 1});
    if (!placement) return S_OK;
    ComPtr<IExtGState> state;
    RETURN_IF_FAILED(first_->GetExtGState(state.Put()));
    picture_.placement = *placement;
    picture_.extent = placement->ScaledExtent();
    picture_.opacity = level_.opacity * (state ? Ask(*state, &IExtGState::GetFillAlpha, 1.0) : 1);

    const ResourceId imageId = Ask(*first_, &IContentItem::GetImageId, kNoResource);
    // A repeated image reuses the stored part but still takes an object id of its own, because the
    // relationship id is built from it. mediaName then remains the id of the picture that stored
    // the part first.
    medium_ = store_.Find(imageId);
    if (medium_) {
      picture_.id = job_.NextObjectId();
      return S_OK;
    }
    ScratchStream png;
    RETURN_IF_FAILED(png.Open(job_));
    RETURN_IF_FAILED(job_.contentServices->EncodeImage(job_.sourceDocument.Get(), first_.Get(),
                                                       png.ForHost(), kHostFalse, nullptr));
    return Store(imageId, png.Data());
  }

  HRESULT Render(const RectF& box, int32_t dpi) {
    // The margin is added before the cut, so soft edges never reach past the clip. `area` is in
    // the level's space and `shown` in page space.
    const RectF area = box.Inflated(kRenderMargin, kRenderMargin).Intersection(level_.clip);
    if (area.IsEmpty()) return S_OK;
    const RectF shown = level_.matrix.MapBounds(area);
    const EmuPoint corner = page_.units.XyToEmu(shown.left, shown.bottom);
    picture_.placement = {.x = corner.x, .y = corner.y};
    picture_.extent = {ToEmu(shown.Width()), ToEmu(shown.Height())};
    picture_.opacity = level_.opacity;

    // Pixels per point: 144 dpi gives a scale of 2.
    const double scale = dpi / kPointsPerInch;
    const Matrix toPixels = BuildPixelMatrix(page_.pageBox, level_.matrix, scale, scale);
    const RectF clip{level_.clip.left, level_.clip.bottom, level_.clip.right, level_.clip.top};
    ScratchStream png;
    RETURN_IF_FAILED(png.Open(job_));
    // The filter must stay in scope until RenderItems returns.
    const ScopedFilter filter(*job_.contentBuilder, MakeFilter());
    RETURN_IF_FAILED(filter.Result());
    RETURN_IF_FAILED(job_.contentServices->RenderItems(
        level_.content.Get(), job_.contentBuilder.Get(), indices_.data(),
        static_cast<uint32_t>(indices_.size()), &clip, png.ForHost(), &toPixels, nullptr));
    // A rendering depends on matrix, clip and filter, so it is stored without an image id and Find
    // cannot return it for another picture.
    return Store(kNoResource, png.Data());
  }

  ComPtr<ContentFilter> MakeFilter() const {
    const ConvertOptions& options = job_.options;
    // This asks the item itself, since the caller's kind can be Form for a whole page with many
    // items.
    const bool isForm =
        indices_.size() == 1 && Ask(*first_, &IContentItem::GetType) == ItemKind::Form;
    Exclusions exclusions;
    if (isForm) {
      exclusions = {.root = level_.content,
                    .excludeText = !options.pageToImage &&
                                   options.textConvertMode == TextConvertMode::Editable,
                    .excludeImages = !options.includeImages};
    }
    // A selection takes precedence. Without one, a single item that is not a form needs no filter.
    if (page_.selection.Items()) return MakeCom<ItemPathFilter>(level_.selection, exclusions);
    if (isForm || indices_.size() > 1) return MakeCom<ItemIndexFilter>(indices_, exclusions);
    return nullptr;
  }

  HRESULT Store(ResourceId imageId, Stream& png) {
    // The object id is taken only once there are bytes to store.
    if (png.GetSize() == 0) return S_OK;
    picture_.id = job_.NextObjectId();
    return store_.WriteMediaPart(picture_.id, imageId, png, medium_.emplace());
  }

  Page& page_;
  Job& job_;
  PictureStore& store_;
  const ContentLevel& level_;
  std::span<const uint32_t> indices_;

  ComPtr<IContentItem> first_;
  Picture picture_;
  std::optional<PictureStore::PictureCacheEntry> medium_;
};

}  // namespace

HRESULT MakePicture(Page& page, PictureStore& store, const ContentLevel& level, ItemKind kind,
                    std::span<const uint32_t> indices, std::optional<Picture>& picture) {
  // Clearing first keeps a caller from seeing an earlier picture. A full store also ends in
  // success, so the document goes on without this picture.
  picture.reset();
  if (store.IsFull() || indices.empty()) return S_OK;
  if (!level.content) return E_INVALIDARG;
  return PictureMaker(page, store, level, indices).Make(kind, picture);
}

}  // namespace foliant
