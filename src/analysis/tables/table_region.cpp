/*
 * Orders, joins and thins out the rulings of table regions. A join marks the absorbed rulings but
 * leaves them in the list, so positions stay valid while it runs; RemoveMergedRulings takes them
 * out. As a ruling absorbs only later ones, the order of the list decides which of them survives.
 * UpdateFewRulingsFlag reads the `rulingCount` that the join sets, so it has to come after it.
 */
#include "analysis/tables/table_region.h"

#include <algorithm>

#include "analysis/tables/rulings.h"

namespace foliant {
namespace {

/// Upper edges this close stand in one line of the reading order.
constexpr float kOrderTolerance = 0.5F;
/// The widest gap between two pieces of one ruling.
constexpr float kMaxJoinGap = 0.05F;
constexpr uint32_t kOutlineRulings = 4;

// Overlapping and touching both count. To a line from 0 to 10, a piece that starts at 10.04 is a
// continuation, and one that starts at 10.1 is not.
bool Continues(const Edge& piece, const Edge& line) {
  return piece.IsInLineWith(line) && piece.to >= line.from - kMaxJoinGap &&
         line.to >= piece.from - kMaxJoinGap;
}

// Works on the region's own list through a span, so that list must not grow before the joining is
// over. The fill edges are gathered apart for this reason.
class CollinearJoiner {
 public:
  explicit CollinearJoiner(std::span<RulingItem> rulings) : rulings_(rulings), index_(rulings) {}

  /// Goes round the later rulings, in their order, until none is left that continues this one.
  void Grow(uint32_t position) {
    RulingItem& line = rulings_[position];
    FindPieces(Edge::Of(line), position);
    for (uint32_t last = position; !pieces_.empty();) {
      // Takes the next position after the last one and wraps round: with 3 and 9 waiting after 5,
      // 9 comes before 3.
      const auto next = pieces_.upper_bound(last);
      last = pieces_.extract(next == pieces_.end() ? pieces_.begin() : next).value();

      const Edge before = Edge::Of(line);
      Absorb(line, rulings_[last]);
      const Edge after = Edge::Of(line);
      // Only the stretch gained is searched, as the rest has been: a line that grows from 0-10 to
      // 0-25 looks at 10-25.
      if (after.from < before.from) FindPieces(Stretch(after, after.from, before.from), position);
      if (after.to > before.to) FindPieces(Stretch(after, before.to, after.to), position);
    }
  }

  uint32_t AbsorbedCount() const { return absorbed_; }
  /// What remains of the rulings that have lost their fill side, for the search for cell fills.
  const Vector<RulingItem>& FillEdges() const { return fillEdges_; }

 private:
  static Edge Stretch(const Edge& line, float from, float to) {
    return {line.vertical, line.position, from, to};
  }

  void FindPieces(const Edge& stretch, uint32_t after) {
    for (const uint32_t position : index_.Near(stretch.Box(), stretch.vertical)) {
      const RulingItem& piece = rulings_[position];
      if (position > after && !piece.mergedAway && Continues(Edge::Of(piece), stretch)) {
        pieces_.insert(position);
      }
    }
  }

  void Absorb(RulingItem& line, RulingItem& piece) {
    if (line.source && (line.fillSide != piece.fillSide || line.fillColour != piece.fillColour)) {
      // The copy is made before the box grows, so it covers the line only as far as it had this
      // fill. Clearing `source` keeps this from happening twice to one line.
      fillEdges_.emplace_back(line).mergedAway = true;
      line.source = nullptr;
      line.fillSide = FillSide::None;
    }
    line.thickness = std::max(line.thickness, piece.thickness);
    const RectF both = line.box.Union(piece.box);
    line.box = line.vertical ? RectF{line.box.left, both.top, line.box.right, both.bottom}
                             : RectF{both.left, line.box.top, both.right, line.box.bottom};
    piece.mergedAway = true;
    ++absorbed_;
  }

  std::span<RulingItem> rulings_;
  RulingIndex index_;
  Set<uint32_t> pieces_;
  Vector<RulingItem> fillEdges_;
  uint32_t absorbed_ = 0;
};

}  // namespace

// `bottom` is the upper edge, as y grows upwards. The tolerance counts from the first ruling of a
// line: of 100, 99.7 and 99.4 the first two form a line, and 99.4, being below 99.5, begins the
// next.
void TableRegion::SortRulings() {
  // CompareBoxesReadingOrder is no strict weak order, so the lines are formed first.
  std::ranges::stable_sort(rulings, std::greater(),
                           [](const RulingItem& ruling) { return ruling.box.bottom; });
  for (auto line = rulings.begin(); line != rulings.end();) {
    const auto end = std::find_if(line, rulings.end(), [&](const RulingItem& ruling) {
      return ruling.box.bottom < line->box.bottom - kOrderTolerance;
    });
    std::ranges::stable_sort(line, end, {},
                             [](const RulingItem& ruling) { return ruling.box.left; });
    line = end;
  }
}

void TableRegion::JoinCollinearRulings() {
  CollinearJoiner joiner(rulings);
  for (uint32_t position = 0; position < rulings.size(); ++position) {
    if (!rulings[position].mergedAway) joiner.Grow(position);
  }
  // Counted before the fill edges are appended, as these are marked merged away and give no grid
  // edge.
  rulingCount = static_cast<uint32_t>(rulings.size()) - joiner.AbsorbedCount();
  rulings.insert(rulings.end(), joiner.FillEdges().begin(), joiner.FillEdges().end());
}

void TableRegion::RemoveMergedRulings() {
  std::erase_if(rulings, [](const RulingItem& ruling) { return ruling.mergedAway; });
}

void TableRegion::UpdateFewRulingsFlag() {
  if (outlineOnly || rulingCount > kOutlineRulings) return;
  const RectF inside = box.Inflated(-kRulingTolerance, -kRulingTolerance);
  outlineOnly = std::ranges::none_of(rulings, [&](const RulingItem& ruling) {
    return !ruling.mergedAway && ruling.box.Overlaps(inside);
  });
}

void EraseRulings(RegionList& regions, FunctionRef<bool(const RulingItem&)> erases) {
  for (Owned<TableRegion>& region : regions) {
    Vector<RulingItem>& rulings = region->rulings;
    if (std::erase_if(rulings, erases) == 0) continue;
    if (rulings.empty()) {
      region.reset();
      continue;
    }
    region->box = rulings.front().box;
    for (const RulingItem& ruling : rulings) region->box = region->box.Union(ruling.box);
  }
  // Emptied regions are only reset in the loop and leave the list here, so the loop's iterators
  // stay valid.
  std::erase(regions, nullptr);
}

}  // namespace foliant
