/*
 * Turns sets of text columns into table regions whose rulings are all undrawn. The grouping hands
 * over one set at a time with its upper and lower limits; the blocks that end in it are marked,
 * then a region is framed, divided and tidied. In page space y grows upwards, so a box's `top` is
 * its lower edge on the paper and its `bottom` the upper one.
 */
#include "analysis/tables/column_grid.h"

#include "analysis/tables/block_lines.h"
#include "analysis/tables/rulings.h"
#include "analysis/text/text_flow.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr size_t kMinColumns = 3;
/// A block that reaches no further than this below a set has ended in it.
constexpr float kDoneTolerance = 3;

/// Around the blocks, within the heights of the set.
TableRegion RegionAround(std::span<const LineGroup> columns, float top, float lower) {
  TableRegion region{.box = columns.front().box, .zOrder = INT32_MAX};
  for (const LineGroup& column : columns) {
    region.box = region.box.Union(column.box);
    for (const TextBlock* block : column.blocks) {
      region.zOrder = std::min(region.zOrder, block->zOrder);
    }
  }
  // Both edges are clamped to the set: with `top` 700 and `lower` 100, columns reaching from 80 to
  // 720 give a region from 100 to 700.
  region.box.bottom = std::max(lower, std::min(region.box.bottom, top));
  region.box.top = std::min(top, std::max(region.box.top, lower));
  region.box.Normalize();
  return region;
}

/// False when the host could not tell the block's lines.
bool AddRowRulings(PageState& page, const TextBlock& block, TableRegion& region) {
  const Vector<HostLineInfo>* lines = BlockLines(page, block);
  if (!lines) return false;
  const RectF& box = region.box;
  for (const HostLineInfo& line : *lines) {
    const float y = line.matrix.Concat(page.ToPageSpace()).MapBounds(line.lineBox).top;
    // Lines on the frame or beyond it add nothing, as the frame has its own rulings.
    if (box.top < y && y < box.bottom) {
      region.rulings.push_back(UndrawnRuling({false, y, box.left, box.right}));
    }
  }
  return true;
}

}  // namespace

void BuildColumnGrid(PageState& page, std::span<const LineGroup> columns, float top, float lower) {
  for (const LineGroup& column : columns) {
    for (TextBlock* block : column.blocks) {
      // This precedes the column count test, so blocks of one or two columns are marked as well.
      // With `lower` at 100, a block reaching down to 98 is done, one reaching down to 97 is not.
      if (block->box.top > lower - kDoneTolerance) block->flowDone = true;
    }
  }
  if (columns.size() < kMinColumns) return;

  TableRegion region = RegionAround(columns, top, lower);
  for (const CellSide side : {kBottomSide, kTopSide, kLeftSide, kRightSide}) {
    region.rulings.push_back(UndrawnRuling(Edge::Of(region.box, side)));
  }
  for (const LineGroup& column : columns) {
    if (&column != &columns.back()) {
      region.rulings.push_back(
          UndrawnRuling({true, column.box.right, region.box.top, region.box.bottom}));
    }
    for (const TextBlock* block : column.blocks) {
      // The region is still local here, so a failed read leaves the page without a half-built
      // grid, though the blocks stay marked.
      if (!AddRowRulings(page, *block, region)) return;
    }
  }
  region.SortRulings();
  region.JoinCollinearRulings();
  region.RemoveMergedRulings();
  region.SortRulings();
  page.tableRegions.push_back(MakeOwned<TableRegion>(std::move(region)));
}

HRESULT AddColumnGrids(PageState& page) {
  page.pageMargins = {};
  return GroupIntoColumnSets(page, Progress(),
                             [&](Vector<LineGroup>& columns, float top, float& lower) {
                               BuildColumnGrid(page, columns, top, lower);
                               return page.job.progress.CheckProgressCancel();
                             });
}

}  // namespace foliant
