#pragma once

#include "analysis/tables/table_region.h"

namespace foliant {

/// Where the columns and rows of a grid begin and end.
struct GridEdges {
  /// The edges that the region's rulings and its box give, at least kRulingTolerance apart.
  static GridEdges Of(const TableRegion& region);

  Vector<float> x;  ///< Ascending.
  Vector<float> y;  ///< Descending: the upper edge first.

  size_t ColumnCount() const { return x.empty() ? 0 : x.size() - 1; }
  size_t RowCount() const { return y.empty() ? 0 : y.size() - 1; }
  RectF CellBox(size_t row, size_t column) const {
    return {x[column], y[row + 1], x[column + 1], y[row]};
  }

  /// All rows of these columns, with plain cells.
  GridChunk MakeChunk(size_t firstColumn, size_t columnCount) const;

  /// Parts each row that is higher than `limit` into equal ones that are not.
  void SplitTallRows(float limit);
};

/// Negative when `a` is the smaller; 0 for values less than about three points apart.
int CompareEdgeCoords(float a, float b);

}  // namespace foliant
