#pragma once

// What the rulings make of the cells of a chunk.

#include "analysis/tables/rulings.h"
#include "job/output_kind.h"

namespace foliant {

/// Merges the cells of a row with their right neighbours, then with the row above, where no ruling
/// parts them. The rows must come from the top down.
void MergeCells(GridChunk& chunk, size_t row, const RulingIndex& rulings);

/// Gives cells their borders and fills. They must come in reading order: a filled shape is found by
/// its sides, so a cell in its middle takes the colour from the one before.
class CellPainter {
 public:
  CellPainter(const RulingIndex& rulings, OutputKind kind) : rulings_(rulings), kind_(kind) {}

  void SetCellBorders(TableCell& cell) const;
  void DetectCellFill(TableCell& cell);

 private:
  RectF PaintedBox(const TableCell& cell) const;

  const RulingIndex& rulings_;
  OutputKind kind_;
  std::optional<EdgeFill> carried_;
};

}  // namespace foliant
