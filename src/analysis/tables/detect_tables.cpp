#include "analysis/tables/detect_tables.h"

#include <algorithm>

#include "analysis/box_index.h"
#include "analysis/content/path_paint.h"
#include "analysis/tables/column_grid.h"
#include "analysis/tables/crossed_regions.h"
#include "analysis/tables/empty_fills.h"
#include "analysis/tables/grid_edges.h"
#include "analysis/tables/grid_lines_up.h"
#include "analysis/tables/merge_regions.h"
#include "analysis/tables/path_rulings.h"
#include "analysis/tables/plots.h"
#include "analysis/tables/rulings.h"
#include "analysis/tables/turned_regions.h"
#include "analysis/tables/underlines.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr double kProgressWeight = 0.15;
/// The progress after the paths have been read, each of which counts as one.
constexpr size_t kMerged = 10;
constexpr size_t kPruned = 15;
constexpr size_t kDone = 20;

constexpr float kMinWidth = 30;
constexpr float kMinHeight = 20;
constexpr uint32_t kMinRulings = 3;
constexpr uint32_t kMinOutlineRulings = 5;
/// More than this is the hatching of a poster, and would take gigabytes.
constexpr size_t kMaxCells = 1000000;

/// What a page draws besides its rulings, which may be the marks of a chart.
struct Drawn {
  /// The boxes of the lines that a chart plots through its points.
  Vector<RectF> plotted;
  /// The boxes of the paths that draw more than rulings, or none: those lines, dots, curves and
  /// slants, and the pictures that a path may stand for.
  Vector<RectF> marks;
  /// The boxes of the stroked curves and slanted lines, which may trace a value over a grid.
  Vector<RectF> traces;
};

/// A line that a chart plots is no ruling.
HRESULT AddBlockRegions(TextBlock& block, IItemList& items, const RectF& paper, RegionList& regions,
                        Drawn& drawn) {
  ComPtr<IContentItem> item;
  PASS_OVER_IF_FAILED(items.GetItem(block.itemPath.front(), item.Put()));
  if (!item) return S_OK;
  PaintedPath painted;
  const HRESULT read = ReadPaintedPath(*item, block.matrix, painted);
  if (read != S_OK) return read;
  const size_t before = regions.size();
  const bool offTheAxes = DrawsOffTheAxes(painted);
  const bool traces = offTheAxes && painted.stroked && !painted.filled;
  if (PlotsALine(painted)) {
    drawn.plotted.push_back(block.box);
  } else {
    AddPathRegions(std::move(painted), paper, block, regions);
  }
  if (offTheAxes || regions.size() == before) drawn.marks.push_back(block.box);
  if (traces) drawn.traces.push_back(block.box);
  return read;
}

HRESULT FindRulings(PageState& page, const Progress& progress) {
  // A sheet shows no pictures, so a path that would be rendered is free to be a ruling.
  const bool takesRendered = page.job.outputKind == OutputKind::Xlsx;
  const RectF paper = page.ToPageSpace().MapBounds(page.pageBox);
  const IContentObject* content = nullptr;
  ComPtr<IItemList> items;
  size_t done = 0;
  Drawn drawn;
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    ++done;
    if (block->kind != BlockKind::Path) continue;
    if (block->renderAsImage && !takesRendered) {
      drawn.marks.push_back(block->box);
      continue;
    }
    if (std::exchange(content, block->content.Get()) != block->content.Get()) {
      RETURN_IF_FAILED(block->content->GetItems(items.Put()));
    }
    if (items) {
      RETURN_IF_FAILED(AddBlockRegions(*block, *items, paper, page.tableRegions, drawn));
    }
    RETURN_IF_FAILED(progress.Advance(done));
  }
  DropRulingsOfPlots(page.tableRegions, drawn.plotted);
  DropRulingsOfAxes(page.tableRegions, drawn.marks);
  DropRulingsOfGraphPaper(page.tableRegions, drawn.traces);
  return S_OK;
}

HRESULT KeepTableLikeRegions(RegionList& regions, const Progress& progress) {
  std::erase_if(regions, [](const Owned<TableRegion>& region) {
    return region->box.Width() < kMinWidth || region->box.Height() < kMinHeight;
  });
  for (const Owned<TableRegion>& region : regions) {
    region->SortRulings();
    region->JoinCollinearRulings();
    region->SortRulings();
    region->UpdateFewRulingsFlag();
    RETURN_IF_FAILED(progress.CheckProgressCancel());
  }
  std::erase_if(regions, [](const Owned<TableRegion>& region) {
    return region->rulingCount < (region->outlineOnly ? kMinOutlineRulings : kMinRulings);
  });
  return S_OK;
}

/// A region without a grid would swallow its text.
void DropRegionsWithoutGrid(RegionList& regions) {
  std::erase_if(regions, [](const Owned<TableRegion>& region) {
    const GridEdges edges = GridEdges::Of(*region);
    const size_t cells = edges.RowCount() * edges.ColumnCount();
    return cells == 0 || cells > kMaxCells;
  });
}

/// Cells that share no rows and columns stay the boxes that they are: as a table, each slice of
/// its grid would grow to a line of its own.
void DropRegionsThatDoNotLineUp(RegionList& regions) {
  std::erase_if(regions,
                [](const Owned<TableRegion>& region) { return !RowsAndColumnsHold(*region); });
}

/// A path's segment that a table draws is not drawn again. A rectangle is one segment: the table
/// takes it only when it holds all of it, or what lies beyond the table would be lost.
void MarkConsumedSegments(PageState& page) {
  for (const Owned<TableRegion>& region : page.tableRegions) {
    const RectF holds = region->box.Inflated(kRulingTolerance, kRulingTolerance);
    for (const RulingItem& ruling : region->rulings) {
      if (!ruling.source || (!ruling.rectangle.IsEmpty() && !holds.Contains(ruling.rectangle)))
        continue;
      ruling.source->consumedSegments.push_back(ruling.segmentIndex);
    }
  }
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    Vector<uint32_t>& segments = block->consumedSegments;
    std::ranges::sort(segments);
    segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
  }
}

/// A reader paints the shading of a table's cells over what lies behind the text, though the
/// page may paint the block over the fill that the shading stands for.
bool LiesOnShadedCells(const TextBlock& block, const TableRegion& table) {
  const auto filledBefore = [&](const RulingItem& ruling) {
    return ruling.source && ruling.fillSide != FillSide::None &&
           ruling.source->zOrder < block.zOrder && ruling.source->box.Overlaps(block.box);
  };
  if (!table.box.Overlaps(block.box) || !std::ranges::any_of(table.rulings, filledBefore))
    return false;
  for (const GridChunk& chunk : table.gridChunks) {
    for (const GridRow& row : chunk.rows) {
      for (const TableCell& cell : row.cells) {
        if (cell.filled && !cell.IsCovered() && cell.SpannedBox().Overlaps(block.box)) return true;
      }
    }
  }
  return false;
}

/// A line drawn in front of the text hides little of it; an area would hide it all.
bool IsOnlyStroked(const TextBlock& block) {
  if (block.kind != BlockKind::Path || block.renderAsImage) return false;
  const std::optional<PathPaint> paint = PaintOf(block);
  return paint && (paint->strokeWithFill || (paint->paintFlags & paint::kFilled) == 0);
}

}  // namespace

HRESULT DetectTables(PageState& page) {
  RegionList& regions = page.tableRegions;
  const size_t blockCount = page.objectBlocks.size();
  const Progress progress = page.job.progress.Sub(kProgressWeight, blockCount + kDone);

  RETURN_IF_FAILED(FindRulings(page, progress));
  DropEdgesOfEmptyWhiteBoxes(page);
  DropLeadersOfText(page);
  // A sheet keeps each underlined line in a row of its own.
  if (page.job.outputKind == OutputKind::Docx) DropUnderlinesOfText(page);
  RETURN_IF_FAILED(MergeTouchingRegions(regions, progress));
  JoinInsetFills(regions);
  RETURN_IF_FAILED(progress.Advance(blockCount + kMerged));
  RETURN_IF_FAILED(KeepTableLikeRegions(regions, progress));
  RETURN_IF_FAILED(progress.Advance(blockCount + kPruned));
  DropRegionsCrossedByText(page);
  // A sheet's cells hold no turned text either way, and keep the grid that its rulings draw.
  if (page.job.outputKind == OutputKind::Docx) DropRegionsOfTurnedText(page);

  if (page.job.outputKind == OutputKind::Xlsx) RETURN_IF_FAILED(AddColumnGrids(page));
  MergeOverlappingRegions(regions);
  DropRegionsWithoutGrid(regions);
  // A sheet has no pages to grow out of, and its cells may span as they do.
  if (page.job.outputKind == OutputKind::Docx) DropRegionsThatDoNotLineUp(regions);
  MarkConsumedSegments(page);
  return progress.Advance(blockCount + kDone);
}

void ExcludeObjectsUnderTables(PageState& page) {
  const BoxIndex tables = IndexOf(page.tableRegions);
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    if (block->kind != BlockKind::Path && block->kind != BlockKind::Image) continue;
    const auto liesOver = [&](uint32_t position) {
      const TableRegion& table = *page.tableRegions[position];
      return table.zOrder >= block->zOrder && table.box.Overlaps(block->box);
    };
    if (!block->IsBehindText() &&
        (!block->consumedSegments.empty() || tables.AnyTouching(block->box, liesOver))) {
      block->coverage = -1;
    }
    // The host is asked for the paint last, once the page's tables have shown that it matters.
    if (block->IsBehindText() && block->consumedSegments.empty() &&
        tables.AnyTouching(block->box,
                           [&](uint32_t position) {
                             return LiesOnShadedCells(*block, *page.tableRegions[position]);
                           }) &&
        IsOnlyStroked(*block)) {
      block->coverage = 0;
    }
  }
}

}  // namespace foliant
