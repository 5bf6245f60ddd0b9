/*
 * Tells a table grid which rulings lie along a cell's edge and which fills end there. Boxes are
 * reduced to an Edge, one position across and a stretch along, and edges are compared with
 * kRulingTolerance of slack. RulingIndex keeps a box index for each direction; its queries take
 * candidates from Near, which may return too many, and then test each one exactly. It holds a view
 * of the rulings, so a pointer from FindEdgeRuling lasts only as long as the caller's array.
 */
#include "analysis/tables/rulings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace foliant {
namespace {

/// An edge is ruled when its length is at most this many times what rulings cover of it.
constexpr float kEdgePerCovered = 1.2F;
// A share of the cell's area, not of the shape's, so a shape far larger than the cell can still
// pass.
constexpr float kMinFilledShare = 0.75F;

struct Interval {
  float from = 0;
  float to = 0;
};

/// Keeps the intervals disjoint.
void AddInterval(Vector<Interval>& intervals, Interval added) {
  // Each overlapping interval is absorbed into the added one, so no stretch counts twice in
  // TotalLength: adding 5 to 25 to {0 to 10, 20 to 30} leaves 0 to 30. Intervals that merely touch
  // stay apart, which does not change the sum.
  std::erase_if(intervals, [&](const Interval& other) {
    if (other.to <= added.from || added.to <= other.from) return false;
    added = {std::min(added.from, other.from), std::max(added.to, other.to)};
    return true;
  });
  intervals.push_back(added);
}

float TotalLength(std::span<const Interval> intervals) {
  float length = 0;
  for (const Interval& interval : intervals) length += interval.to - interval.from;
  return length;
}

bool FillsMostOf(const RectF& shape, const RectF& cell) {
  const RectF shared = shape.Intersection(cell);
  // The test for an empty overlap keeps out a cell without area, for which 0 <= 0 would hold.
  return !shared.IsEmpty() && cell.Area() * kMinFilledShare <= shared.Area();
}

Vector<uint32_t> PositionsOf(std::span<const RulingItem> rulings, bool vertical) {
  Vector<uint32_t> positions;
  for (uint32_t position = 0; position < rulings.size(); ++position) {
    if (rulings[position].vertical == vertical) positions.push_back(position);
  }
  return positions;
}

}  // namespace

Edge Edge::Along(const RectF& box, bool vertical) {
  return vertical ? Edge{true, box.left, box.top, box.bottom}
                  : Edge{false, box.top, box.left, box.right};
}

Edge Edge::Of(const RectF& box, CellSide side) {
  Edge edge = Along(box, side == kLeftSide || side == kRightSide);
  if (side == kRightSide) edge.position = box.right;
  // The y axis points up, so `bottom` holds the larger y and is the upper side.
  if (side == kTopSide) edge.position = box.bottom;
  return edge;
}

RectF Edge::Box() const {
  return vertical ? RectF{position, from, position, to} : RectF{from, position, to, position};
}

bool Edge::IsInLineWith(const Edge& other) const {
  return std::abs(position - other.position) <= kRulingTolerance;
}

// Not symmetric: a line from 10 to 100 spans an edge from 7 to 103, but not one from 5 to 100.
bool Edge::Spans(const Edge& other) const {
  return other.from >= from - kRulingTolerance && other.to <= to + kRulingTolerance;
}

bool EdgeFill::FillsMostOf(const RectF& cell) const { return foliant::FillsMostOf(shape, cell); }

RulingItem UndrawnRuling(const Edge& edge) {
  return {.box = edge.Box().Normalized(), .vertical = edge.vertical, .noLine = true};
}

// `boxes` is built from `positions`, which must therefore stay declared first.
RulingIndex::Axis::Axis(std::span<const RulingItem> rulings, bool vertical)
    : positions(PositionsOf(rulings, vertical)),
      boxes(IndexOf(positions, [rulings](uint32_t position) { return rulings[position].box; })) {}

RulingIndex::RulingIndex(std::span<const RulingItem> rulings)
    : rulings_(rulings), horizontal_(rulings, false), vertical_(rulings, true) {}

Vector<uint32_t> RulingIndex::Near(const RectF& area, bool vertical) const {
  constexpr float kReach = kRulingTolerance + 0.01F;
  const Axis& axis = vertical ? vertical_ : horizontal_;
  Vector<uint32_t> found = axis.boxes.Touching(area.Inflated(kReach, kReach));
  // The box index counts only rulings of one direction; this turns its results into positions in
  // rulings_.
  for (uint32_t& position : found) position = axis.positions[position];
  return found;
}

const RulingItem* RulingIndex::FindEdgeRuling(const Edge& edge, RulingUse use) const {
  const RulingItem* first = nullptr;
  Vector<Interval> covered;
  for (const uint32_t position : Near(edge.Box(), edge.vertical)) {
    const RulingItem& ruling = rulings_[position];
    const Edge line = Edge::Of(ruling);
    if (use == RulingUse::Parting ? ruling.mergedAway : ruling.noLine) continue;
    if (!line.IsInLineWith(edge)) continue;
    if (line.Spans(edge)) return &ruling;

    const Interval shared{std::max(line.from, edge.from), std::min(line.to, edge.to)};
    if (shared.from >= shared.to) continue;
    if (!first) first = &ruling;
    AddInterval(covered, shared);
  }
  // Pieces add up: an edge 120 long passes with 105 covered (126) and fails with 95 (114). Without
  // any overlap `first` is still null, even for an edge of no length.
  return TotalLength(covered) * kEdgePerCovered >= edge.Length() ? first : nullptr;
}

// One ruling must span the band alone; pieces are not added up as in FindEdgeRuling.
bool RulingIndex::HasRulingInBand(const RectF& band, bool vertical) const {
  const RectF reach = band.Inflated(kRulingTolerance, kRulingTolerance);
  return std::ranges::any_of(Near(band, vertical), [&](uint32_t position) {
    const RectF& box = rulings_[position].box;
    const bool inBand = vertical ? reach.left <= box.left && box.left <= reach.right
                                 : reach.top <= box.top && box.bottom <= reach.bottom;
    return inBand && Edge::Along(box, vertical).Spans(Edge::Along(band, vertical));
  });
}

EdgeFills RulingIndex::FindCellRuling(const RectF& cell, const Edge& edge) const {
  EdgeFills fills;
  std::pair best(0, std::numeric_limits<float>::lowest());
  for (const uint32_t position : Near(edge.Box(), edge.vertical)) {
    const RulingItem& ruling = rulings_[position];
    const Edge line = Edge::Of(ruling);
    // Rulings without a source are skipped here because its zOrder and box are read below.
    if (!ruling.source || ruling.fillSide == FillSide::None) continue;
    if (!line.IsInLineWith(edge) || !line.Spans(edge)) continue;

    // Pairs compare zOrder first, then the negated length, so at equal zOrder a line of 50 (-50)
    // outranks one of 200 (-200).
    const std::pair rank(ruling.source->zOrder, -line.Length());
    if (rank < best || !FillsMostOf(ruling.source->box, cell)) continue;
    best = rank;
    (ruling.fillSide == FillSide::BelowOrRight ? fills.belowOrRight : fills.aboveOrLeft) =
        EdgeFill{ruling.fillColour, ruling.source->box};
  }
  return fills;
}

}  // namespace foliant
