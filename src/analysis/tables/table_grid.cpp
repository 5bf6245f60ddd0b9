/*
 * Turns a region's rulings into chunks of cells that the output format can hold. Edges come first
 * and are split where the text asks for it; each run of columns is then merged, painted, cropped
 * to the selection and appended to the region's `gridChunks`. Building does not clear that list,
 * so a region is to be built once, and WriteTable builds only while the list is empty.
 */
#include "analysis/tables/table_grid.h"

#include "analysis/tables/cell_format.h"
#include "analysis/tables/split_cells.h"
#include "analysis/tables/trim_grid.h"

namespace foliant {
namespace {

constexpr size_t kMaxDocumentColumns = 63;
constexpr size_t kMaxSheetColumns = 16384;
constexpr float kMaxSheetRowHeight = 400;
/// New edges cut other cells, whose text may ask for more. Real tables settle in two or three.
constexpr int kMaxSplitRounds = 16;

HRESULT FindEdges(PageState& page, TableRegion& region, const BoxIndex& cellBlocks,
                  GridEdges& edges) {
  edges = GridEdges::Of(region);
  for (int round = 0; round < kMaxSplitRounds; ++round) {
    const HRESULT split = SplitCellsByText(page, region, edges, cellBlocks);
    RETURN_IF_FAILED(split);
    if (split == S_FALSE) break;
    edges = GridEdges::Of(region);
  }
  RETURN_IF_FAILED(KeepColumnsThatTextParts(page, region, edges, cellBlocks));
  if (page.job.outputKind == OutputKind::Xlsx) edges.SplitTallRows(kMaxSheetRowHeight);
  return S_OK;
}

// Merging is done for the whole chunk before painting starts, as a range that begins in one row
// may take in cells of later ones.
HRESULT FormatCells(const Job& job, GridChunk& chunk, const RulingIndex& rulings) {
  for (size_t row = 0; row < chunk.rows.size(); ++row) {
    MergeCells(chunk, row, rulings);
    RETURN_IF_FAILED(job.progress.CheckProgressCancel());
  }
  CellPainter painter(rulings, job.outputKind);
  for (GridRow& row : chunk.rows) {
    for (TableCell& cell : row.cells) {
      painter.SetCellBorders(cell);
      painter.DetectCellFill(cell);
    }
    RETURN_IF_FAILED(job.progress.CheckProgressCancel());
  }
  return S_OK;
}

HRESULT BuildGrid(PageState& page, TableRegion& region, const BoxIndex& cellBlocks) {
  GridEdges edges;
  RETURN_IF_FAILED(FindEdges(page, region, cellBlocks, edges));

  const RulingIndex rulings(region.rulings);
  const size_t limit =
      page.job.outputKind == OutputKind::Docx ? kMaxDocumentColumns : kMaxSheetColumns;
  // A Word table of 130 columns gives chunks that start at 0, 63 and 126, with 63, 63 and 4
  // columns. Without columns the loop does not run, and no chunk is added.
  for (size_t first = 0; first < edges.ColumnCount(); first += limit) {
    GridChunk chunk = edges.MakeChunk(first, std::min(limit, edges.ColumnCount() - first));
    RETURN_IF_FAILED(FormatCells(page.job, chunk, rulings));
    RETURN_IF_FAILED(TrimGridToSelection(page, region, chunk));
    // A chunk that the selection has emptied is stored as well, so WriteTable finds the list
    // filled, does not build again, and passes the chunk over for its zero columns.
    region.gridChunks.push_back(std::move(chunk));
  }
  return S_OK;
}

}  // namespace

HRESULT BuildTableGrid(PageState& page, TableRegion& region) {
  return BuildGrid(page, region, IndexOf(page.cellBlocks));
}

HRESULT BuildAllTableGrids(PageState& page) {
  const BoxIndex cellBlocks = IndexOf(page.cellBlocks);
  for (const Owned<TableRegion>& region : page.tableRegions) {
    RETURN_IF_FAILED(BuildGrid(page, *region, cellBlocks));
  }
  return S_OK;
}

HRESULT WriteTable(PageState& page, TableRegion& region,
                   FunctionRef<HRESULT(const GridChunk&)> writeChunk) {
  if (region.gridChunks.empty()) RETURN_IF_FAILED(BuildTableGrid(page, region));
  for (const GridChunk& chunk : region.gridChunks) {
    if (chunk.ColumnCount() > 0) RETURN_IF_FAILED(writeChunk(chunk));
  }
  return S_OK;
}

}  // namespace foliant
