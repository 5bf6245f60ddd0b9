#pragma once

#include "analysis/tables/cell_text.h"
#include "analysis/text/flow_writer.h"
#include "writers/xlsx/sheet_columns.h"
#include "writers/xlsx/sheet_rows.h"

namespace foliant {

/// Turns the flow of a page into rows: a paragraph is one cell in column A, and a table takes a row
/// for each of its own. The page's tables must have their grids.
class SheetWriter final : public FlowWriter {
 public:
  SheetWriter(PageState& page, const SheetColumns& columns, SheetRows& rows, CellStyles& styles)
      : page_(page), columns_(columns), rows_(rows), styles_(styles), cellText_(page) {}

  HRESULT WriteParagraph(const TextBlock& block, const HostParagraphInfo& paragraph,
                         const TextLineSet& set) override;
  HRESULT WriteTableBlock(TextBlock& block, FlowBox& flow) override;

  /// Gives rows to a text block that is not upright, and so has no place in the flow.
  HRESULT WriteTurnedText(const TextBlock& block);

 private:
  HRESULT WriteXlsxTableRows(const GridChunk& chunk);
  /// `format` gets the one that the cell is written with.
  HRESULT WriteTableCell(const TableCell& cell, StyleId& format);
  HRESULT CollectCellText(const RectF& cell);
  StyleId TableCellFormat(const TableCell& cell, const CellContent& content, bool isNumber);
  void EndTextRow() {
    content_.DropLineEnd();
    rows_.WriteXlsxTextRow(std::exchange(content_, {}));
  }

  PageState& page_;
  const SheetColumns& columns_;
  SheetRows& rows_;
  CellStyles& styles_;
  const CellTextIndex cellText_;

  /// Of the text row or the table cell being written.
  CellContent content_;
  /// What the cells of the table being written could not hold. It follows the table.
  Vector<CellContent> overflow_;
};

}  // namespace foliant
