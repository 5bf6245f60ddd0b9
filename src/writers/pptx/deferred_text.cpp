#include "writers/pptx/deferred_text.h"

#include "graphics/pictures/picture_writers.h"
#include "host/content_access.h"
#include "host/host_call.h"
#include "host/host_links.h"
#include "writers/pptx/slide_content.h"

namespace foliant {

void DeferredText::AppendDeferredTextRange(const HostLineInfo& line) {
  if (line.charCount == 0) return;
  const uint32_t first = line.firstChar;
  const uint32_t last = first + line.charCount - 1;
  const PageSelectionCursor& selection = slide_.page.selection;
  if (!selection.IsText()) {
    pending_.push_back({first, last});
    return;
  }
  for (const TextRange& range : selection.Record()->textRanges) {
    if (range.Touches(first, last))
      pending_.push_back({std::max(first, range.first), std::min(last, range.last)});
  }
}

HRESULT DeferredText::WritePending() {
  for (const DeferredTextRange& range : std::exchange(pending_, {}))
    RETURN_IF_FAILED(WritePptxTextBoxContent(range));
  return S_OK;
}

HRESULT DeferredText::WritePptxTextBoxContent(const DeferredTextRange& range) {
  ContentLevel level{
      .content = source_.level.content, .matrix = source_.level.matrix, .clip = source_.level.clip};
  if (slide_.page.selection.IsText()) {
    RETURN_IF_FAILED(CutClipToRange(range, level.clip));
    // Under another clip, the same item shows other characters.
    writtenItems_.clear();
  }

  Array<ItemPath> paths;
  RETURN_IF_FAILED(slide_.page.job.contentServices->GetCharItemPaths(&source_.text, range.firstChar,
                                                                     range.lastChar, &paths));
  for (const ItemPath& path : paths) {
    if (path.IsEmpty() || !writtenItems_.emplace(path.begin(), path.end()).second) continue;
    RETURN_IF_FAILED(WriteItemAt(level, {path.begin(), path.end()}));
  }
  return S_OK;
}

HRESULT DeferredText::CutClipToRange(const DeferredTextRange& range, RectF& clip) const {
  ComPtr<IQuadList> quads;
  RectF box;
  RETURN_IF_FAILED(HostLinks::CoreLib()->GetMeasureContext(quads.Put()));
  RETURN_IF_FAILED(source_.text.GetRangeBox(range.firstChar, range.lastChar - range.firstChar + 1,
                                            quads.Get(), &box));
  clip = clip.Intersection(box.Normalized());
  return S_OK;
}

HRESULT DeferredText::WriteItemAt(const ContentLevel& level, std::span<const uint32_t> path) {
  ComPtr<IContentItem> item;
  RETURN_IF_FAILED(GetItemAt(*level.content, path.front(), item));
  const ItemKind kind = Ask(*item, &IContentItem::GetType);

  if (kind == ItemKind::Form && path.size() > 1) {
    FormContent form;
    RETURN_IF_FAILED(OpenFormItem(*level.content, *item, form));
    if (!form.content) return S_OK;
    const RectF formBox = Ask(*form.form, &IForm::GetBBox).As<float>().Normalized();
    return WriteItemAt({.content = form.content,
                        .matrix = form.matrix.Concat(level.matrix),
                        .clip = form.matrix.Invert().MapBounds(level.clip).Intersection(formBox)},
                       path.subspan(1));
  }
  if (kind != ItemKind::Text) return S_OK;

  const HRESULT outlined =
      slide_.page.job.options.allowCurves ? WritePptxObjectsInClip(slide_, level, *item) : S_FALSE;
  if (outlined != S_FALSE) return outlined;
  return WritePptxPicture(slide_.page, slide_.pictures, level, kind, path.first(1));
}

}  // namespace foliant
