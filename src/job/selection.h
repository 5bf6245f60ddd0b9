#pragma once

// Which part of the document a conversion covers.

#include <cstdint>
#include <optional>

#include "geometry/rect.h"
#include "utility/memory/containers.h"

namespace foliant {

enum class SelectionMode : int32_t {
  Invalid,
  WholeDocument,
  PageListSelection,
  AreaSelection,  ///< Never reaches the writers: they get a whole document made of the area.
  TextSelection,
  ContentSelection,
  AnnotationSelection,
};

/// A selected content item. Without children it stands for everything inside the item.
struct SelectionNode {
  uint32_t index = 0;
  Vector<SelectionNode> children;
};

/// The selected items of one content object, by ascending index.
using SelectionTree = Vector<SelectionNode>;

struct TextRange {
  uint32_t first = 0;
  uint32_t last = 0;
  uint32_t count = 0;
  uint32_t consumed = 0;  ///< How many of the characters have been written.
  /// Where the range lies on the page, once a table has asked.
  std::optional<Vector<RectF>> boxes;

  bool Holds(uint32_t index) const { return first <= index && index <= last; }
  bool Touches(uint32_t from, uint32_t to) const { return last >= from && to >= first; }
};

struct PageSelection {
  uint32_t pageIndex = 0;
  SelectionTree selectionTree;
  Vector<RectF> rectangles;            ///< Normalised, in user space.
  Vector<uint32_t> annotationIndexes;  ///< Ascending, without duplicates.
  Vector<TextRange> textRanges;

  void InsertSortedIndex(uint32_t annotationIndex);
};

struct Selection {
  SelectionMode mode = SelectionMode::Invalid;
  /// By ascending page index; empty for the whole document.
  Vector<PageSelection> pageSelections;

  /// The place of a page's record, or the complement of the place where it would go.
  int32_t FindPageSelectionIndex(uint32_t pageIndex) const;
  /// Null when the selection does not touch the page.
  PageSelection* GetPageSelection(uint32_t pageIndex);
  /// The page's record, which is made when it is missing. Moves the other records.
  PageSelection& AddPageSelection(uint32_t pageIndex);
};

/// Whether asking about a character uses it up. Only the step that writes it may do so.
enum class Consume : bool { No, Yes };

/// The selection as the page being written sees it.
class PageSelectionCursor {
 public:
  PageSelectionCursor(Selection& selection, uint32_t pageIndex);

  SelectionMode Mode() const { return mode_; }
  bool IsText() const { return mode_ == SelectionMode::TextSelection; }
  bool IsAnnotations() const { return mode_ == SelectionMode::AnnotationSelection; }

  /// Null for the whole document.
  PageSelection* Record() const { return record_; }
  /// Null unless content objects are selected.
  const SelectionTree* Items() const;

  /// Always true unless text is selected.
  bool IsCharSelected(uint32_t index, Consume consume = Consume::No) {
    return !IsText() || IsInTextRange(index, consume);
  }
  /// Whether a selected text range has a character between the two, both included.
  bool IsRangeSelected(uint32_t first, uint32_t last) const;
  /// All selected text has been written, and a character beyond it has come up.
  bool AllRangesConsumed() const { return allRangesConsumed_; }

 private:
  bool IsInTextRange(uint32_t index, Consume consume);

  SelectionMode mode_;
  PageSelection* record_;
  TextRange* lastTextRange_ = nullptr;
  bool allRangesConsumed_ = false;
};

}  // namespace foliant
