/*
 * Turns one page into the body of a worksheet. WriteSheetContent analyses the page, collects its
 * text blocks and finds its tables, then passes the blocks to a SheetWriter in two rounds: first
 * the page's own text blocks, then whatever text was left over. Both rounds fill the same
 * SheetRows, so the order of the calls is the order down the sheet.
 */
#include "writers/xlsx/worksheet.h"

#include "analysis/content/collect_blocks.h"
#include "analysis/content/stacking.h"
#include "analysis/tables/detect_tables.h"
#include "analysis/tables/table_blocks.h"
#include "analysis/tables/table_grid.h"
#include "analysis/text/text_flow.h"
#include "analysis/text/unwritten_text.h"
#include "job/ooxml.h"
#include "writers/xlsx/sheet_writer.h"

namespace foliant {
namespace {

constexpr double kSheetDataWeight = 0.1;

HRESULT FindTables(PageState& page) {
  // Overlaps go before the tables are detected, and blocks can be split only at tables already
  // found. The grids come last and must exist before SheetWriter runs.
  RemoveOverlappingBlocks(page);
  RETURN_IF_FAILED(DetectTables(page));
  RETURN_IF_FAILED(SplitBlocksAtTables(page));
  return BuildAllTableGrids(page);
}

/// A sheet has one flow, so all blocks are written as one column, in reading order.
HRESULT WriteXlsxSheetData(PageState& page, SheetWriter& writer, const BlockList& blocks) {
  if (blocks.empty()) return S_OK;
  const Progress progress = page.job.progress.Sub(kSheetDataWeight, blocks.size());
  // Starting from the first block's box keeps the union to what the blocks cover.
  Vector<LineGroup> columns{{.box = blocks.front()->box}};
  LineGroup& column = columns.front();
  for (const Owned<TextBlock>& block : blocks) {
    block->flowDone = false;
    column.box = column.box.Union(block->box);
    // The group only points at the blocks, so the list must outlive the call below.
    column.blocks.push_back(block.get());
  }
  FlowBox span{.bottom = page.units.pageHeight};
  RETURN_IF_FAILED(WriteLineGroups(page, writer, columns, span));
  return progress.Advance(blocks.size());
}

/// What neither the flow nor a table has taken ends the sheet.
HRESULT WriteRemainingText(PageState& page, SheetWriter& writer, const UnwrittenText& unwritten) {
  BlockList upright;
  RETURN_IF_FAILED(unwritten.Collect(page, upright));
  RETURN_IF_FAILED(WriteXlsxSheetData(page, writer, upright));
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    if (block->kind == BlockKind::Text) RETURN_IF_FAILED(writer.WriteTurnedText(*block));
  }
  return S_OK;
}

}  // namespace

void WriteSheetHead(PartWriter& part, bool selected) {
  part.Emit(kXmlDeclaration, R"(<worksheet xmlns=")", xmlns::kSpreadsheet, R"(" xmlns:r=")",
            xmlns::kRelationships, R"(" xmlns:mc=")", xmlns::kMarkupCompatibility,
            R"(" mc:Ignorable="x14ac" xmlns:x14ac=")", xmlns::kSpreadsheet2010Attributes, R"(">)");
  // The trailing space in the literal separates the two attributes.
  part.Emit("<sheetViews><sheetView ", selected ? R"(tabSelected="1" )" : "",
            R"(workbookViewId="0"/></sheetViews>)"
            R"(<sheetFormatPr defaultRowHeight="15" x14ac:dyDescent="0.25"/>)");
}

void WriteSheetTail(PartWriter& part) {
  part.Emit(R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" )"
            R"(footer="0.3"/></worksheet>)");
}

HRESULT WriteSheetContent(PageState& page, CellStyles& styles) {
  RETURN_IF_FAILED(AnalysePageContent(page));
  RETURN_IF_FAILED(CollectTextBlocks(page));
  // Made before FindTables, which removes and splits blocks, so that it starts from the text as
  // collected.
  const UnwrittenText unwritten(page);
  RETURN_IF_FAILED(FindTables(page));

  const SheetColumns columns(page.tableRegions);
  SheetRows rows(page.job, styles);
  SheetWriter writer(page, columns, rows, styles);
  // The column widths must stand before the rows in a worksheet.
  columns.WriteXlsxColumns(page.job.CurrentPart());
  page.job.Emit("<sheetData>");
  RETURN_IF_FAILED(WriteXlsxSheetData(page, writer, page.textBlocks));
  RETURN_IF_FAILED(WriteRemainingText(page, writer, unwritten));
  page.job.Emit("</sheetData>");
  // Merged ranges are known only once the rows are written, and the schema places them after the
  // row data.
  rows.WriteXlsxMergeCells();
  return S_OK;
}

}  // namespace foliant
