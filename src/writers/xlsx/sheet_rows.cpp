/*
 * Emits rows and cells at a running place, which WriteCell moves along the row and EndRow sets to
 * the start of the next. A table row needs BeginTableRow, its cells from left to right, then
 * EndRow. Merged ranges are only noted on the way, to be written after the rows.
 */
#include "writers/xlsx/sheet_rows.h"

#include "writers/xlsx/sheet_columns.h"
#include "writers/xlsx/sheet_limits.h"

namespace foliant {
namespace {

// Both count from 0: column 1 and row 2 give "B3".
String CellName(uint32_t column, uint32_t row) { return Concat(XlsxColumnName(column), row + 1); }

}  // namespace

void SheetRows::WriteXlsxTextRow(CellContent content) {
  // Text that gave no runs still takes its row, so that what follows keeps its place.
  do {
    // Cut first, so that what is written fits its cell. The rest carries the font along, and the
    // next row looks the same.
    CellContent overflow = content.TakeOverflow();
    const StyleId format = styles_.AddXlsxCellXf({.fontId = styles_.AddXlsxFont(content.Font())});
    job_.Emit(R"(<row r=")", row_ + 1, R"(" spans="1:16">)");
    WriteCell(format, content, content.Number(job_.options));
    EndRow();
    content = std::move(overflow);
  } while (!content.IsEmpty());
}

void SheetRows::BeginTableRow(uint32_t columnCount, float height) {
  job_.Emit(R"(<row r=")", row_ + 1, R"(" spans="1:)", columnCount, R"(" ht=")",
            Hundredths{std::min(kMaxRowHeight, height)}, R"(" customHeight="1">)");
}

void SheetRows::EndRow() {
  job_.Emit("</row>");
  ++row_;
  column_ = 0;
}

void SheetRows::WriteCell(StyleId format, const CellContent& content,
                          const std::optional<String>& number) {
  // The quote of `s` stays open here, and each branch below closes it.
  job_.Emit(R"(<c r=")", CellName(column_++, row_), R"(" s=")", format);
  if (number) {
    job_.Emit(R"("><v>)", *number, "</v></c>");
  } else if (content.IsEmpty()) {
    job_.Emit(R"("/>)");
  } else {
    job_.Emit(R"(" t="inlineStr"><is>)", content.Markup(), "</is></c>");
  }
}

void SheetRows::FillUpTo(uint32_t end, StyleId format) {
  while (column_ < end) WriteCell(format, {}, std::nullopt);
}

// Call it before WriteCell, which moves the column on. From column 1 and row 0, 2 columns by 3
// rows give B1:C3.
void SheetRows::Merge(uint32_t columnCount, uint32_t rowCount) {
  merges_.push_back(
      {CellName(column_, row_), CellName(column_ + columnCount - 1, row_ + rowCount - 1)});
}

void SheetRows::WriteXlsxMergeCells() const {
  if (merges_.empty()) return;
  job_.Emit(R"(<mergeCells count=")", merges_.size(), R"(">)");
  for (const XlsxMergeRange& range : merges_)
    job_.Emit(R"(<mergeCell ref=")", range.first, ':', range.last, R"("/>)");
  job_.Emit("</mergeCells>");
}

}  // namespace foliant
