#pragma once

#include "analysis/tables/table_region.h"

namespace foliant {

/// Whether the cells that the region's rulings draw share its rows and columns. Along each line of
/// its grid, a cell on one side and a cell on the other that meet there must nest: the one spans
/// the other, as a heading spans its columns. Cells that are staggered like bricks, as the boxes
/// of a timetable, the fields of a form or the squares of combs of different pitch are, share no
/// rows or columns, and as a table their slices would have to grow. A few staggered pairs are
/// taken for the slips of a table's drawing.
bool RowsAndColumnsHold(const TableRegion& region);

}  // namespace foliant
