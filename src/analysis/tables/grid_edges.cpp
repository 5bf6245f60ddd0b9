/*
 * Derives a grid's column and row edges from a region's rulings and cuts it into chunks of cells.
 * Edges are gathered in ascending order with near ones taken as equal, extended to the region's
 * box, and thinned once more. The y edges end up descending, so that row 0 is the highest on the
 * page.
 */
#include "analysis/tables/grid_edges.h"

#include <algorithm>
#include <cmath>

#include "analysis/tables/rulings.h"
#include "job/page_units.h"

namespace foliant {
namespace {

constexpr double kEdgesPerPoint = 0.34;

void AddEdge(Vector<float>& edges, float value) {
  const auto place = std::ranges::partition_point(
      edges, [value](float edge) { return CompareEdgeCoords(edge, value) < 0; });
  // The list stays sorted, which the search relies on. Of two near values the first to come is
  // kept.
  if (place == edges.end() || CompareEdgeCoords(*place, value) != 0) edges.insert(place, value);
}

void ExtendTo(Vector<float>& edges, float low, float high) {
  // A region without a usable ruling gets no edges from its box, and so no cells.
  if (edges.empty()) return;
  if (CompareEdgeCoords(low, edges.front()) < 0) edges.insert(edges.begin(), low);
  if (CompareEdgeCoords(edges.back(), high) < 0) edges.push_back(high);
}

Vector<float> WithoutCloseEdges(const Vector<float>& edges) {
  Vector<float> kept;
  for (const float edge : edges) {
    // Distance is measured from the last edge kept, not the last one seen, and works for either
    // direction.
    if (kept.empty() || std::abs(edge - kept.back()) >= kRulingTolerance) kept.push_back(edge);
  }
  return kept;
}

}  // namespace

int CompareEdgeCoords(float a, float b) {
  // Coordinates up to about 2.94 apart are equal: 100 and 102 give -0.68, hence 0, while 100 and
  // 103 give -1.02, hence -1. Equality does not carry over: 100 equals 102 and 102 equals 104, but
  // 100 and 104 differ.
  const double distance = (a - b) * kEdgesPerPoint;
  if (distance < -1) return -1;
  return distance > 1 ? 1 : 0;
}

GridEdges GridEdges::Of(const TableRegion& region) {
  Vector<float> x;
  Vector<float> y;
  for (const RulingItem& ruling : region.rulings) {
    if (ruling.mergedAway) continue;
    const Edge line = Edge::Of(ruling);
    AddEdge(line.vertical ? y : x, line.from);
    AddEdge(line.vertical ? y : x, line.to);
    AddEdge(line.vertical ? x : y, line.position);
  }
  ExtendTo(x, region.box.left, region.box.right);
  ExtendTo(y, region.box.top, region.box.bottom);
  std::ranges::reverse(y);
  return {WithoutCloseEdges(x), WithoutCloseEdges(y)};
}

// Columns are numbered from 0 within the chunk, and `xOffset` holds its distance from the grid's
// left edge. `columnCount` must be at least 1, as the row box needs a cell.
GridChunk GridEdges::MakeChunk(size_t firstColumn, size_t columnCount) const {
  GridChunk chunk;
  chunk.xOffset = ToTwips(x[firstColumn] - x.front());
  for (size_t row = 0; row < RowCount(); ++row) {
    Vector<TableCell> cells;
    cells.reserve(columnCount);
    for (size_t column = 0; column < columnCount; ++column) {
      const RectF box = CellBox(row, firstColumn + column);
      cells.push_back({.box = box,
                       .column = static_cast<int32_t>(column),
                       .row = static_cast<int32_t>(row),
                       .height = box.Height(),
                       .width = box.Width()});
    }
    const RectF box = cells.front().box.Union(cells.back().box);
    chunk.rows.push_back({box, std::move(cells)});
  }
  return chunk;
}

void GridEdges::SplitTallRows(float limit) {
  Vector<float> edges;
  for (const float lower : y) {
    const float height = edges.empty() ? 0 : edges.back() - lower;
    // With a limit of 100, a row from 700 to 450 needs 3 parts and gains edges near 616.7 and
    // 533.3. The first edge has height 0 and adds none. `limit` must be above zero.
    const int32_t parts = Truncate(std::ceil(height / limit));
    for (int32_t part = parts - 1; part > 0; --part) {
      edges.push_back(lower + height / static_cast<float>(parts) * static_cast<float>(part));
    }
    edges.push_back(lower);
  }
  y = std::move(edges);
}

}  // namespace foliant
