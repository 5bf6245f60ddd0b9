#include "analysis/tables/underlines.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/box_index.h"
#include "analysis/tables/block_lines.h"
#include "analysis/tables/path_rulings.h"
#include "utility/function_ref.h"

namespace foliant {
namespace {

/// Of the line's height: how far an underline may reach beyond the line's glyphs, as it does
/// under a blank at either end.
constexpr float kOverhang = 0.35F;
/// In points: how far below the lowest point of the line an underline may still lie.
constexpr float kBelowLine = 0.5F;
/// Of the line's height: how far above the baseline the dots of a leader may lie, and how far
/// after the line's end they may begin, as they do where they start at one place for every label.
constexpr float kLeaderRise = 0.25F;
constexpr float kLeaderGap = 4;
/// In points: how far beside a leader the lines are looked for that it may carry on.
constexpr float kLeaderReach = 72;

bool IsUnderlineCandidate(const TableRegion& region) {
  if (region.rulings.size() != 1) return false;
  const RulingItem& ruling = region.rulings.front();
  return ruling.source && !ruling.vertical && ruling.box.Height() <= kThinRuling;
}

/// A line's box in page space and its baseline; none for a line that does not stand upright.
struct UprightLine {
  RectF box;
  float baseline = 0;
};

std::optional<UprightLine> UprightLineOf(const HostLineInfo& line, const Matrix& toPage) {
  const Matrix matrix = line.matrix.Concat(toPage);
  if (matrix.b != 0 || matrix.c != 0 || matrix.a <= 0 || matrix.d <= 0) return std::nullopt;
  return UprightLine{.box = matrix.MapBounds(line.lineBox),
                     .baseline = static_cast<float>(matrix.Map(PointD{0, 0}).y)};
}

bool Underlines(const RulingItem& ruling, const UprightLine& line) {
  const float reach = kOverhang * line.box.Height();
  const float middle = ruling.box.Centre().y;
  return ruling.box.left >= line.box.left - reach && ruling.box.right <= line.box.right + reach &&
         middle >= line.box.top - kBelowLine && middle <= line.baseline;
}

/// The dots lead on from the line's text at the height of its baseline.
bool Leads(const RulingItem& ruling, const UprightLine& line) {
  const float height = line.box.Height();
  const float middle = ruling.box.Centre().y;
  return ruling.dotted && ruling.box.left >= line.box.left &&
         ruling.box.left <= line.box.right + kLeaderGap * height &&
         middle >= line.box.top - kBelowLine && middle <= line.baseline + kLeaderRise * height;
}

/// Removes those of the `candidates` regions, of a single thin level ruling, that `owns` gives to
/// a line of the page's text. `reach` grows the rulings' boxes in the search for the lines near
/// them.
void DropRulingsOfText(PageState& page, const Vector<uint32_t>& candidates, float reach,
                       FunctionRef<bool(const RulingItem&, const UprightLine&)> owns) {
  RegionList& regions = page.tableRegions;
  if (candidates.empty()) return;
  const BoxIndex index = IndexOf(
      candidates, [&](uint32_t position) { return regions[position]->box.Inflated(reach, 0); });
  const Matrix toPage = page.ToPageSpace();

  Vector<bool> owned(regions.size());
  const bool told =
      VisitLinesNear(page, index, [&](const HostLineInfo& host, const Vector<uint32_t>& near) {
        const std::optional<UprightLine> line = UprightLineOf(host, toPage);
        if (!line) return;
        for (const uint32_t position : near) {
          const uint32_t region = candidates[position];
          if (owns(regions[region]->rulings.front(), *line)) owned[region] = true;
        }
      });
  if (!told) return;
  for (size_t i = 0; i < regions.size(); ++i) {
    if (owned[i]) regions[i].reset();
  }
  std::erase(regions, nullptr);
}

}  // namespace

Vector<uint32_t> LoneLevelRulings(const RegionList& regions) {
  Vector<uint32_t> candidates;
  for (uint32_t i = 0; i < regions.size(); ++i) {
    if (IsUnderlineCandidate(*regions[i])) candidates.push_back(i);
  }
  if (candidates.empty()) return candidates;

  // Each level ruling as the height of its middle alone, so that a band of heights finds those
  // beside a ruling wherever they lie across.
  Vector<const RulingItem*> level;
  for (const Owned<TableRegion>& region : regions) {
    for (const RulingItem& ruling : region->rulings) {
      if (!ruling.vertical) level.push_back(&ruling);
    }
  }
  const BoxIndex index = IndexOf(level, [](const RulingItem* ruling) {
    return RectF::Around(PointF{0, ruling->box.Centre().y});
  });
  std::erase_if(candidates, [&](uint32_t position) {
    const RulingItem& ruling = regions[position]->rulings.front();
    const float middle = ruling.box.Centre().y;
    // Wider than the test of the distance, which decides.
    const RectF band = RectF::Around(PointF{0, middle}).Inflated(0, 2 * kThinRuling);
    return index.AnyTouching(band, [&](uint32_t other) {
      return level[other] != &ruling &&
             std::abs(level[other]->box.Centre().y - middle) <= kThinRuling;
    });
  });
  return candidates;
}

void DropUnderlinesOfText(PageState& page) {
  if (!page.pageContent) return;
  DropRulingsOfText(
      page, LoneLevelRulings(page.tableRegions), 0,
      [](const RulingItem& ruling, const UprightLine& line) { return Underlines(ruling, line); });
}

void DropLeadersOfText(PageState& page) {
  if (!page.pageContent) return;
  // Leaders side by side, each after its own label, run at the same height.
  Vector<uint32_t> dotted;
  const RegionList& regions = page.tableRegions;
  for (uint32_t i = 0; i < regions.size(); ++i) {
    if (IsUnderlineCandidate(*regions[i]) && regions[i]->rulings.front().dotted) {
      dotted.push_back(i);
    }
  }
  DropRulingsOfText(
      page, dotted, kLeaderReach,
      [](const RulingItem& ruling, const UprightLine& line) { return Leads(ruling, line); });
}

}  // namespace foliant
