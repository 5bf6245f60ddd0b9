/*
 * Crops a chunk of a grid to the text selected on the page. The boxes of each selected range are
 * read from the host once and kept with the range; those that overlap the table are united into
 * one area, and the rows and columns beyond it are cut from the sides. As the area is one
 * rectangle, unselected rows between two selected ones stay.
 */
#include "analysis/tables/trim_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/host_call.h"
#include "host/host_links.h"

namespace foliant {
namespace {

constexpr double kMaxSlope = std::numbers::pi / 180;

/// The boxes of the range's upright lines, in page space.
HRESULT FindRangeBoxes(PageState& page, const TextRange& range, Vector<RectF>& boxes) {
  ComPtr<IQuadList> quads;
  RETURN_IF_FAILED(HostLinks::CoreLib()->CreateQuadList(quads.Put()));
  RectF bounds;
  PASS_OVER_IF_FAILED(
      page.pageContent->GetRangeBox(range.first, range.count, quads.Get(), &bounds));

  const uint32_t count = Ask(*quads, &IQuadList::GetCount);
  for (uint32_t index = 0; index < count; ++index) {
    Quad quad;
    PASS_OVER_IF_FAILED(quads->GetItem(index, &quad));
    quad = page.ToPageSpace().MapQuad(quad);
    const PointF along = quad.p1 - quad.p0;
    if (std::atan2(along.y, along.x) <= kMaxSlope) boxes.push_back(RectF::Around(quad.p0, quad.p2));
  }
  return S_OK;
}

HRESULT FindSelectedArea(PageState& page, std::span<TextRange> ranges, const RectF& table,
                         RectF& area) {
  for (TextRange& range : ranges) {
    // An empty list counts as read too, so a range that gave no boxes is not looked up again for
    // the next chunk.
    if (!range.boxes) RETURN_IF_FAILED(FindRangeBoxes(page, range, range.boxes.emplace()));
    for (const RectF& box : *range.boxes) {
      if (box.Overlaps(table)) area = area.IsEmpty() ? box : area.Union(box);
    }
  }
  return S_OK;
}

template <typename Items, typename Test>
size_t CountWhere(const Items& items, Test test) {
  return std::ranges::count_if(items, [&](const auto& item) { return test(item.box); });
}

void TrimTo(GridChunk& chunk, const RectF& area) {
  // Here `top` is the lower edge. For an area from 300 to 400, the row from 400 to 420 goes and so
  // does one from 280 to 299, but a row whose upper edge is 300 stays.
  chunk.TrimTopRows(CountWhere(chunk.rows, [&](RectF row) { return row.top >= area.bottom; }));
  chunk.TrimBottomRows(CountWhere(chunk.rows, [&](RectF row) { return row.bottom < area.top; }));
  if (chunk.rows.empty()) return;
  const Vector<TableCell>& cells = chunk.rows.front().cells;
  // Both counts are taken before the first cut, which changes `cells`.
  const size_t left = CountWhere(cells, [&](RectF cell) { return cell.right <= area.left; });
  const size_t right = CountWhere(cells, [&](RectF cell) { return cell.left > area.right; });
  chunk.TrimLeftColumns(left);
  chunk.TrimRightColumns(right);
}

}  // namespace

HRESULT TrimGridToSelection(PageState& page, const TableRegion& region, GridChunk& chunk) {
  if (!page.selection.IsText()) return S_OK;
  PageSelection* selection = page.selection.Record();
  if (!selection || !page.pageContent) return E_INVALIDARG;
  if (selection->textRanges.empty()) return S_OK;

  RectF area;
  RETURN_IF_FAILED(FindSelectedArea(page, selection->textRanges, region.box, area));
  // Text is selected, but none of it in this table, so no row is left. A selection without ranges,
  // above, leaves the chunk whole instead.
  if (area.IsEmpty()) {
    chunk.rows.clear();
  } else {
    TrimTo(chunk, area);
  }
  return S_OK;
}

}  // namespace foliant
