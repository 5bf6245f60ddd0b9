#pragma once

#include "job/job.h"
#include "writers/xlsx/cell_content.h"

namespace foliant {

/// Writes the rows and cells of a sheet into the job's current part, and keeps count of the place.
class SheetRows {
 public:
  SheetRows(Job& job, CellStyles& styles) : job_(job), styles_(styles) {}

  /// A row with the text in column A, even when there is none, and more rows when one cell cannot
  /// hold it.
  void WriteXlsxTextRow(CellContent content);

  /// `height` is in points.
  void BeginTableRow(uint32_t columnCount, float height);
  void EndRow();

  /// A cell holds `number` if there is one, and otherwise the text, which must fit.
  void WriteCell(StyleId format, const CellContent& content, const std::optional<String>& number);
  /// Cells without text, up to the column `end`.
  void FillUpTo(uint32_t end, StyleId format);
  /// Makes the next cell the upper left one of a merged range.
  void Merge(uint32_t columnCount, uint32_t rowCount);

  /// After the last row.
  void WriteXlsxMergeCells() const;

 private:
  /// The names of the upper left and the lower right cell.
  struct XlsxMergeRange {
    String first;
    String last;
  };

  Job& job_;
  CellStyles& styles_;
  /// The place of the next cell, from 0.
  uint32_t row_ = 0;
  uint32_t column_ = 0;
  Vector<XlsxMergeRange> merges_;
};

}  // namespace foliant
