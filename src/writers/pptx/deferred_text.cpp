/*
 * Collects the character ranges of lines while a page is read, and writes them later in the order
 * noted. AppendDeferredTextRange cuts lines to the selection, and WritePending sends mirrored
 * ranges to pictures of the text and the others to the content items that draw their characters.
 * An item is written as outlines where that is allowed and works, else as a picture.
 */
#include "writers/pptx/deferred_text.h"

#include "graphics/pictures/picture_writers.h"
#include "graphics/pictures/text_pictures.h"
#include "host/content_access.h"
#include "host/host_call.h"
#include "host/host_links.h"
#include "writers/pptx/slide_content.h"

namespace foliant {

void DeferredText::AppendDeferredTextRange(const HostLineInfo& line, bool mirrored) {
  if (line.charCount == 0) return;
  const uint32_t first = line.firstChar;
  // Ranges include their last character. The check for an empty line above keeps this from
  // wrapping round when `first` is 0.
  const uint32_t last = first + line.charCount - 1;
  const PageSelectionCursor& selection = slide_.page.selection;
  if (!selection.IsText()) {
    // The mirrored lines of a block, noted one after the other, become one picture.
    const bool continues =
        !pending_.empty() && pending_.back().mirrored && pending_.back().lastChar < first;
    if (mirrored && continues) {
      pending_.back().lastChar = last;
    } else {
      pending_.push_back({first, last, mirrored});
    }
    return;
  }
  // A line from 10 to 19 with selected ranges 5 to 12 and 18 to 30 leaves 10 to 12 and 18 to 19.
  for (const TextRange& range : selection.Record()->textRanges) {
    if (range.Touches(first, last))
      pending_.push_back({std::max(first, range.first), std::min(last, range.last), mirrored});
  }
}

HRESULT DeferredText::WritePending() {
  // Empties the list before writing, so a second call does not write the same ranges again, even
  // after a failure.
  for (const DeferredTextRange& range : std::exchange(pending_, {}))
    RETURN_IF_FAILED(range.mirrored ? WriteMirrored(range) : WritePptxTextBoxContent(range));
  return S_OK;
}

HRESULT DeferredText::WriteMirrored(const DeferredTextRange& range) {
  RectF box;
  RETURN_IF_FAILED(GetRangeBox(range, box));
  Vector<Picture> pictures;
  PageState& page = slide_.page;
  RETURN_IF_FAILED(MakeTextPictures(page, slide_.pictures, source_.text, source_.level,
                                    {range.firstChar, range.lastChar - range.firstChar + 1},
                                    source_.matrix.MapBounds(box), pictures));
  for (const Picture& picture : pictures) EmitPptxPicture(page, picture);
  return S_OK;
}

HRESULT DeferredText::WritePptxTextBoxContent(const DeferredTextRange& range) {
  // A copy, so that narrowing the clip for this range leaves the source's own clip as it was.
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
    // One item may draw characters of several ranges. The set remembers its path, so that under an
    // unchanged clip it is written once.
    if (path.IsEmpty() || !writtenItems_.emplace(path.begin(), path.end()).second) continue;
    RETURN_IF_FAILED(WriteItemAt(level, {path.begin(), path.end()}));
  }
  return S_OK;
}

HRESULT DeferredText::CutClipToRange(const DeferredTextRange& range, RectF& clip) const {
  RectF box;
  RETURN_IF_FAILED(GetRangeBox(range, box));
  clip = clip.Intersection(box);
  return S_OK;
}

HRESULT DeferredText::GetRangeBox(const DeferredTextRange& range, RectF& box) const {
  ComPtr<IQuadList> quads;
  RETURN_IF_FAILED(HostLinks::CoreLib()->GetMeasureContext(quads.Put()));
  RETURN_IF_FAILED(source_.text.GetRangeBox(range.firstChar, range.lastChar - range.firstChar + 1,
                                            quads.Get(), &box));
  box = box.Normalized();
  return S_OK;
}

// The path must not be empty. With {4, 0, 2}, the indices 4 and 0 lead through the forms, and 2 is
// the item in the innermost one.
HRESULT DeferredText::WriteItemAt(const ContentLevel& level, std::span<const uint32_t> path) {
  ContentLevel inner;
  RETURN_IF_FAILED(EnterForms(level, path.first(path.size() - 1), inner));
  if (!inner.content) return S_OK;
  ComPtr<IContentItem> item;
  RETURN_IF_FAILED(GetItemAt(*inner.content, path.back(), item));
  const ItemKind kind = Ask(*item, &IContentItem::GetType);
  if (kind != ItemKind::Text) return S_OK;

  const HRESULT outlined =
      slide_.page.job.options.allowCurves ? WritePptxObjectsInClip(slide_, inner, *item) : S_FALSE;
  // S_FALSE alone leads on to the picture; success and failure both end here.
  if (outlined != S_FALSE) return outlined;
  // The forms are entered already, so only the last index counts within `inner`.
  return WritePptxPicture(slide_.page, slide_.pictures, inner, kind, path.last(1));
}

}  // namespace foliant
