#pragma once

#include <span>

#include "analysis/tables/table_region.h"
#include "job/part_writer.h"

namespace foliant {

/// The letters of a column; index 0 is "A".
String XlsxColumnName(uint32_t index);

/// The columns of a sheet. Every table starts in column A, so a column ends wherever a column of
/// any table does, and a table's column may cover several of the sheet's.
class SheetColumns {
 public:
  explicit SheetColumns(std::span<const Owned<TableRegion>> tables);

  /// Nothing for a sheet without tables.
  void WriteXlsxColumns(PartWriter& part) const;

  /// The sheet column in which each cell of the row starts, and then the one after the last cell.
  Vector<uint32_t> Place(const GridRow& row) const;

 private:
  /// In points from the left edge of the tables, ascending from 0.
  Vector<float> columnEdges_{0};
};

}  // namespace foliant
