/*
 * Finds what is selected on a page by binary search over records that are kept sorted. A
 * PageSelectionCursor binds to one page's record and answers questions about its items and
 * characters. The count of consumed characters is kept in the selection's own text ranges, so it
 * outlives the cursor.
 */
#include "job/selection.h"

#include <algorithm>

namespace foliant {

void PageSelection::InsertSortedIndex(uint32_t annotationIndex) {
  const auto place = std::ranges::lower_bound(annotationIndexes, annotationIndex);
  if (place == annotationIndexes.end() || *place != annotationIndex) {
    annotationIndexes.insert(place, annotationIndex);
  }
}

int32_t Selection::FindPageSelectionIndex(uint32_t pageIndex) const {
  const auto place =
      std::ranges::lower_bound(pageSelections, pageIndex, {}, &PageSelection::pageIndex);
  const auto position = static_cast<int32_t>(place - pageSelections.begin());
  // With records for pages 2 and 5, page 5 gives 1 and page 3 gives ~1, which is -2. The
  // complement keeps a miss at place 0 distinct from a hit there, as ~0 is -1.
  return place != pageSelections.end() && place->pageIndex == pageIndex ? position : ~position;
}

PageSelection* Selection::GetPageSelection(uint32_t pageIndex) {
  const int32_t position = FindPageSelectionIndex(pageIndex);
  return position < 0 ? nullptr : &pageSelections[position];
}

PageSelection& Selection::AddPageSelection(uint32_t pageIndex) {
  const int32_t position = FindPageSelectionIndex(pageIndex);
  if (position >= 0) return pageSelections[position];
  // A second complement recovers the insertion place, which keeps the records ascending for the
  // search.
  return *pageSelections.insert(pageSelections.begin() + ~position, {.pageIndex = pageIndex});
}

// The cursor keeps a pointer into pageSelections, so no record may be added to the selection while
// it is in use.
PageSelectionCursor::PageSelectionCursor(Selection& selection, uint32_t pageIndex)
    : mode_(selection.mode), record_(selection.GetPageSelection(pageIndex)) {}

const SelectionTree* PageSelectionCursor::Items() const {
  return record_ && mode_ == SelectionMode::ContentSelection ? &record_->selectionTree : nullptr;
}

bool PageSelectionCursor::IsRangeSelected(uint32_t first, uint32_t last) const {
  return record_ && std::ranges::any_of(record_->textRanges, [=](const TextRange& range) {
           return range.Touches(first, last);
         });
}

bool PageSelectionCursor::IsInTextRange(uint32_t index, Consume consume) {
  if (!record_) return false;
  // The range that matched last is tried first, which spares the search while characters stay
  // within it.
  if (!lastTextRange_ || !lastTextRange_->Holds(index)) {
    auto& ranges = record_->textRanges;
    const auto holder =
        std::ranges::find_if(ranges, [=](const TextRange& range) { return range.Holds(index); });
    if (holder == ranges.end()) {
      // Evaluated only for a character outside all ranges. With one range from 3 to 7 and a count
      // of 5, consuming its five characters changes nothing yet; asking about character 8 then
      // sets the flag.
      allRangesConsumed_ = std::ranges::all_of(
          ranges, [](const TextRange& range) { return range.consumed >= range.count; });
      return false;
    }
    lastTextRange_ = &*holder;
  }
  if (consume == Consume::Yes) ++lastTextRange_->consumed;
  return true;
}

}  // namespace foliant
