/*
 * Keeps merged cells consistent while rows and columns are cut from a chunk. Each trim shifts the
 * offset if the upper or left side moves, removes the cells, then renumbers what is left.
 * Renumbering clears all spans and repeats the merges in reading order.
 */
#include <algorithm>

#include "analysis/tables/table_region.h"
#include "job/page_units.h"

namespace foliant {

// Cells must come in reading order, as the last one sets the master's row span. Column spans are
// kept by the first cell of each row: merging (1,2) into (0,0) gives the master `rowSpan` 2 and
// cell (1,0) `colSpan` 3.
void GridChunk::MergeInto(TableCell& master, TableCell& cell) {
  cell.masterColumn = master.column;
  cell.masterRow = master.row;
  master.rowSpan = cell.row - master.row + 1;
  master.height = master.box.bottom - cell.box.top;

  TableCell& firstInRow = At(cell.row, master.column);
  firstInRow.colSpan = std::max(firstInRow.colSpan, cell.column - master.column + 1);
  firstInRow.width = std::max(firstInRow.width, cell.box.right - firstInRow.box.left);
}

void GridChunk::TrimTopRows(size_t count) {
  if (count >= rows.size()) return rows.clear();
  // Measured before the rows go: with upper edges at 700, 680 and 650, trimming two moves the
  // chunk down by 50.
  yOffset += ToTwips(rows.front().box.bottom - rows[count].box.bottom);
  rows.erase(rows.begin(), rows.begin() + static_cast<ptrdiff_t>(count));
  Renumber(static_cast<int32_t>(count), 0);
}

void GridChunk::TrimBottomRows(size_t count) {
  rows.resize(rows.size() - std::min(count, rows.size()));
  Renumber(0, 0);
}

void GridChunk::TrimLeftColumns(size_t count) {
  if (count >= ColumnCount()) return rows.clear();
  xOffset += ToTwips(At(0, count).box.left - rows.front().box.left);
  for (GridRow& row : rows) {
    row.cells.erase(row.cells.begin(), row.cells.begin() + static_cast<ptrdiff_t>(count));
  }
  Renumber(0, static_cast<int32_t>(count));
}

void GridChunk::TrimRightColumns(size_t count) {
  if (count >= ColumnCount()) return rows.clear();
  for (GridRow& row : rows) row.cells.resize(row.cells.size() - count);
  Renumber(0, 0);
}

/// Forms the ranges anew from the cells that are left; a master that is gone passes its place on.
void GridChunk::Renumber(int32_t rowsGone, int32_t columnsGone) {
  for (GridRow& row : rows) {
    row.box = row.cells.front().box.Union(row.cells.back().box);
    for (TableCell& cell : row.cells) {
      const bool wasCovered = cell.IsCovered();
      TableCell& master =
          At(std::max(cell.masterRow - rowsGone, 0), std::max(cell.masterColumn - columnsGone, 0));
      cell.row -= rowsGone;
      cell.column -= columnsGone;
      cell.masterRow = cell.masterColumn = kNoMaster;
      cell.rowSpan = cell.colSpan = 1;
      cell.width = cell.box.Width();
      cell.height = cell.box.Height();
      if (wasCovered && &master != &cell) MergeInto(master, cell);
    }
  }
}

}  // namespace foliant
