#include "writers/pptx/slide_content.h"

#include <numeric>

#include "analysis/content/path_paint.h"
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

/// Paths that the slide paints one right after the other and alike, on their way to one shape.
class PathRun {
 public:
  /// False when the path is not painted right after the run, or otherwise.
  bool Takes(const ContentLevel& level, const WalkedItem& path, const PathPaint& paint) const {
    return !items_.empty() && path.zOrder == zOrder_ + 1 && level.content == level_.content &&
           level.matrix == level_.matrix && level.clip == level_.clip &&
           level.opacity == level_.opacity && paint == paint_;
  }

  void Add(const WalkedItem& path) {
    items_.emplace_back(&path.item);
    zOrder_ = path.zOrder;
  }

  void Start(const ContentLevel& level, const WalkedItem& path, PathPaint paint) {
    level_ = {.content = level.content,
              .matrix = level.matrix,
              .clip = level.clip,
              .opacity = level.opacity};
    paint_ = std::move(paint);
    Add(path);
  }

  HRESULT Write(PageState& page) {
    if (items_.empty()) return S_OK;
    const Vector<ComPtr<IContentItem>> items = std::exchange(items_, {});
    return WritePptxFreeform(page, items, level_.matrix, level_.opacity);
  }

 private:
  Vector<ComPtr<IContentItem>> items_;
  ContentLevel level_;
  PathPaint paint_;
  int32_t zOrder_ = 0;
};

class SlideSink final : public ContentSink {
 public:
  explicit SlideSink(const Slide& slide) : slide_(slide) {}

  HRESULT OnPath(const ContentLevel& level, const WalkedItem& path, bool listed) override {
    if (listed) return S_OK;
    PageState& page = slide_.page;
    PathPaint paint;
    // A path that takes its link from the area that it lies in keeps a shape of its own.
    const bool joins = (page.curHyperlink != kNoLink || page.linkRegions.IsEmpty()) &&
                       Answered(ReadPathPaint(path.item, paint));
    if (joins && run_.Takes(level, path, paint)) {
      run_.Add(path);
      return S_OK;
    }
    RETURN_IF_FAILED(run_.Write(page));
    if (joins) {
      run_.Start(level, path, std::move(paint));
      return S_OK;
    }
    const ComPtr<IContentItem> item(&path.item);
    return WritePptxFreeform(page, {&item, 1}, level.matrix, level.opacity);
  }

  HRESULT OnText(const ContentLevel& level, const WalkedItem& text) override {
    RETURN_IF_FAILED(Finish());
    switch (slide_.page.job.options.textConvertMode) {
      case TextConvertMode::Curves: return WritePptxObjectsInClip(slide_, level, text.item);
      case TextConvertMode::Images: return S_FALSE;
      default: return S_OK;
    }
  }

  HRESULT OnPicture(const ContentLevel& level, const WalkedPicture& picture) override {
    RETURN_IF_FAILED(Finish());
    return WritePptxPicture(slide_.page, slide_.pictures, level, picture.kind, picture.indices);
  }

  /// Writes the paths that wait for more.
  HRESULT Finish() { return run_.Write(slide_.page); }

 private:
  const Slide& slide_;
  PathRun run_;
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
  RETURN_IF_FAILED(WalkContent(slide.page, level, sink, progress, kWalkWeight));
  return sink.Finish();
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
      RETURN_IF_FAILED(WritePptxFreeform(slide.page, {&outline, 1}, level.matrix, 1));
  }
  for (const ComPtr<IContentObject>& drawing : drawings)
    RETURN_IF_FAILED(WriteDrawnGlyph(slide, level, *drawing));
  return S_OK;
}

}  // namespace foliant
