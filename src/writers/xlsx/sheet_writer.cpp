/*
 * Puts text blocks and tables into the rows of a sheet. The runs of lines gather in `content_`;
 * outside a table they become text rows, and inside one WriteTableCell takes them out for the cell
 * at hand. Text that a cell cannot hold waits in `overflow_` until the table is done.
 */
#include "writers/xlsx/sheet_writer.h"

#include "analysis/tables/table_grid.h"
#include "analysis/text/block_text.h"
#include "writers/runs/paragraph_lines.h"

namespace foliant {

HRESULT SheetWriter::WriteParagraph(const TextBlock& /*block*/, const HostParagraphInfo& paragraph,
                                    const TextLineSet& set) {
  // The row of a line ends where the next line starts; the paragraph's end ends the last.
  const bool rowPerLine = !set.inTable && page_.job.options.newRowForLine;
  bool firstLine = true;
  const auto writeLine = [&](const TextLine& line, LineLayout layout) {
    // The first line has no row before it to end. Three lines thus end two rows here, and the call
    // after the loop ends the third.
    if (rowPerLine && !std::exchange(firstLine, false)) EndTextRow();
    return WriteLineRuns(page_, *page_.pageContent, line, layout, content_);
  };
  RETURN_IF_FAILED(ForEachParagraphLine(page_, paragraph.align, set, writeLine));

  if (set.inTable) {
    // The sum is where the first line starts: a left indent of 400 with a first line at -400 gives
    // 0, which takes the cell's indent away.
    content_.AddIndent(set.leftIndent + set.firstLineIndent);
  } else {
    EndTextRow();
  }
  return S_OK;
}

HRESULT SheetWriter::WriteTurnedText(const TextBlock& block) {
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(*page_.pageContent, block.textIndex, paragraphs));
  for (const HostParagraphInfo& paragraph : paragraphs) {
    int32_t position = 0;
    RETURN_IF_FAILED(
        TakeTextLines(page_, *page_.pageContent, block.box, paragraph,
                      {.range = LinesOf(paragraph), .wholeLine = true}, position,
                      [&](TextLineSet& set) { return WriteParagraph(block, paragraph, set); }));
  }
  return S_OK;
}

HRESULT SheetWriter::WriteTableBlock(TextBlock& block, FlowBox& flow) {
  if (!block.table) return E_INVALIDARG;
  RETURN_IF_FAILED(WriteTable(
      page_, *block.table, [this](const GridChunk& chunk) { return WriteXlsxTableRows(chunk); }));
  // These rows can only follow the table, since its own row was still open when the text was cut.
  // The exchange leaves the list empty for the next table.
  for (CellContent& rest : std::exchange(overflow_, {})) rows_.WriteXlsxTextRow(std::move(rest));

  flow.bottom = page_.units.TwipsFromTop(block.box.top);
  return S_OK;
}

HRESULT SheetWriter::WriteXlsxTableRows(const GridChunk& chunk) {
  // The first row settles the columns for the whole chunk, which must therefore have a row.
  // `starts` has one entry more than the row has cells, so that `column + 1` and `column +
  // colSpan` stay within it.
  const Vector<uint32_t> starts = columns_.Place(chunk.rows.front());
  // Of the latest cell in each column that is not covered. The cells that it covers repeat it, so
  // that the whole range shows its borders and its fill.
  Vector<StyleId> formats(chunk.ColumnCount());

  for (const GridRow& row : chunk.rows) {
    RETURN_IF_FAILED(page_.job.progress.CheckProgressCancel());
    rows_.BeginTableRow(starts.back(), row.box.Height());
    for (size_t column = 0; column < formats.size(); ++column) {
      const TableCell& cell = row.cells[column];
      if (!cell.IsCovered()) {
        // In sheet columns, not table columns: with starts of 0, 2 and 3, a cell that spans both
        // table columns is 3 wide.
        const uint32_t width = starts[column + cell.colSpan] - starts[column];
        if (width > 1 || cell.rowSpan > 1) rows_.Merge(width, cell.rowSpan);
        RETURN_IF_FAILED(WriteTableCell(cell, formats[column]));
      }
      // WriteTableCell has filled one sheet column, and this fills the others that the table
      // column covers. A covered cell writes nothing before this, so all its columns are filled
      // here, in the format that its master left in an earlier column or row.
      rows_.FillUpTo(starts[column + 1], formats[cell.IsCovered() ? cell.masterColumn : column]);
    }
    rows_.EndRow();
  }
  return S_OK;
}

HRESULT SheetWriter::WriteTableCell(const TableCell& cell, StyleId& format) {
  RETURN_IF_FAILED(CollectCellText(cell.SpannedBox()));
  // Taking the content out leaves `content_` empty, so that the next cell does not start with this
  // one's text.
  CellContent content = std::exchange(content_, {});
  if (CellContent rest = content.TakeOverflow(); !rest.IsEmpty())
    overflow_.push_back(std::move(rest));

  const std::optional<String> number = content.Number(page_.job.options);
  // The format is kept for the caller, which gives it to the blank cells of the same range.
  format = TableCellFormat(cell, content, number.has_value());
  rows_.WriteCell(format, content, number);
  return S_OK;
}

HRESULT SheetWriter::CollectCellText(const RectF& cell) {
  const Vector<TextBlock*> blocks = cellText_.BlocksIn(cell);
  for (TextBlock* block : blocks) {
    FlowBox window = FlowBox::Over(page_.units, cell);
    RETURN_IF_FAILED(WriteBlockText(page_, *this, *block, window, block == blocks.back()));
  }
  // A block that reaches over several cells may have its last paragraph in another.
  content_.DropLineEnd();
  return S_OK;
}

// Indent() is empty without an indent, and so differs from 0. A number indented by 100 twips has 0
// steps and goes to the right; one indented by 300 has 2 and stays on the left.
StyleId SheetWriter::TableCellFormat(const TableCell& cell, const CellContent& content,
                                     bool isNumber) {
  // A number that is indented, but by less than a step, has been pushed there from the right.
  const bool alignsRight = isNumber && content.Indent() == 0;
  return styles_.AddXlsxCellXf(
      {.fontId = styles_.AddXlsxFont(content.Font()),
       .fillId = cell.filled ? styles_.AddXlsxFill(cell.fillColour) : 0,
       .borderId = styles_.AddXlsxBorder(cell.borderWidth, cell.borderColour),
       .horizontal = alignsRight ? CellAlignment::Right : CellAlignment::Left,
       .vertical = CellAlignment::Center,
       .indent = content.Indent().value_or(0),
       .wrapText = true});
}

}  // namespace foliant
