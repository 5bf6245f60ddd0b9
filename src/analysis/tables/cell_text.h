#pragma once

#include "analysis/box_index.h"
#include "analysis/page_state.h"
#include "analysis/text/text_lines.h"

namespace foliant {

/// Whether a selected character of the block lies in `cell`, which is in page space.
bool BlockHasTextInCell(PageState& page, const TextBlock& block, const RectF& cell);

/// Whether `found` accepts one of the block's lines in `cell`, given with the selected characters
/// whose middles lie between the cell's sides, and their box in page space.
bool AnyLineInCell(PageState& page, const TextBlock& block, const RectF& cell,
                   FunctionRef<bool(const TextLine&)> found);

/// The same for the block's own box, which may be a mere piece of its host block.
inline bool BlockHasText(PageState& page, const TextBlock& block) {
  return BlockHasTextInCell(page, block, block.box);
}

/// Finds the text of cells without looking at every block of the page. Make one for many cells.
class CellTextIndex {
 public:
  /// Valid while the page's `cellBlocks` stay as they are.
  explicit CellTextIndex(PageState& page);

  /// The blocks that have text in `cell`, in reading order.
  Vector<TextBlock*> BlocksIn(const RectF& cell) const;

 private:
  PageState& page_;
  BoxIndex boxes_;
};

}  // namespace foliant
