#include "writers/pptx/slide_content.h"

#include <numeric>

#include "graphics/pictures/picture_writers.h"
#include "graphics/shapes/freeform_writers.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr double kWalkWeight = 0.4;
/// How far a glyph may reach past the clip. It is never cut: it is written whole or not at all.
constexpr float kGlyphOverhang = 1;

bool LiesIn(const RectF& clip, const RectF& box) {
  return clip.Contains(box.Inflated(-kGlyphOverhang, -kGlyphOverhang).Normalized());
}

class SlideSink final : public ContentSink {
 public:
  explicit SlideSink(const Slide& slide) : slide_(slide) {}

  HRESULT OnPath(const ContentLevel& level, const WalkedItem& path, bool listed) override {
    return listed ? S_OK : WritePptxFreeform(slide_.page, path.item, level.matrix, level.opacity);
  }

  HRESULT OnText(const ContentLevel& level, const WalkedItem& text) override {
    switch (slide_.page.job.options.textConvertMode) {
      case TextConvertMode::Curves: return WritePptxObjectsInClip(slide_, level, text.item);
      case TextConvertMode::Images: return S_FALSE;
      default: return S_OK;
    }
  }

  HRESULT OnPicture(const ContentLevel& level, const WalkedPicture& picture) override {
    return WritePptxPicture(slide_.page, slide_.pictures, level, picture.kind, picture.indices);
  }

 private:
  const Slide& slide_;
};

HRESULT WriteAsOnePicture(const Slide& slide, const ContentLevel& level) {
  ComPtr<IItemList> items;
  uint32_t count = 0;
  RETURN_IF_FAILED(OpenItems(*level.content, items, count));
  Vector<uint32_t> indices(count);
  std::iota(indices.begin(), indices.end(), 0);
  return WritePptxPicture(slide.page, slide.pictures, level, ItemKind::Form, indices);
}

/// A glyph that is a drawing of its own.
HRESULT WriteDrawnGlyph(const Slide& slide, const ContentLevel& level, IContentObject& glyph) {
  const RectF box = Ask(glyph, &IContentObject::GetBounds).As<float>().Normalized();
  const Matrix own = Ask(glyph, &IContentObject::GetMatrix);
  if (!LiesIn(level.clip, own.MapBounds(box))) return S_OK;
  const ContentLevel inner{
      .content = &glyph, .matrix = own.Concat(level.matrix), .clip = box, .depth = level.depth + 1};
  return WritePptxContent(slide, inner, Progress());
}

}  // namespace

HRESULT WritePptxContent(const Slide& slide, const ContentLevel& level, const Progress& progress) {
  if (slide.page.job.options.pageToImage) return WriteAsOnePicture(slide, level);
  SlideSink sink(slide);
  return WalkContent(slide.page, level, sink, progress, kWalkWeight);
}

HRESULT WritePptxObjectsInClip(const Slide& slide, const ContentLevel& level, IContentItem& text) {
  if (Ask(text, &IContentItem::GetType) != ItemKind::Text) return E_INVALIDARG;
  ComPtrArray<IContentItem> outlines;
  ComPtrArray<IContentObject> drawings;
  PASS_OVER_IF_FAILED(slide.page.job.contentServices->ConvertTextToCurves(
      level.content.Get(), &text, &outlines, &drawings));

  for (const ComPtr<IContentItem>& outline : outlines) {
    RectF box;
    RETURN_IF_FAILED(GetItemBox(*outline, box));
    if (LiesIn(level.clip, box))
      RETURN_IF_FAILED(WritePptxFreeform(slide.page, *outline, level.matrix, 1));
  }
  for (const ComPtr<IContentObject>& drawing : drawings)
    RETURN_IF_FAILED(WriteDrawnGlyph(slide, level, *drawing));
  return S_OK;
}

}  // namespace foliant
