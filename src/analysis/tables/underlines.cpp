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

/// Another level ruling runs at the same height, as the pieces of a row's line drawn cell by cell
/// do.
bool HasInLineRuling(const RegionList& regions, const RulingItem& ruling) {
  const float middle = ruling.box.Centre().y;
  return std::ranges::any_of(regions, [&](const Owned<TableRegion>& region) {
    return std::ranges::any_of(region->rulings, [&](const RulingItem& other) {
      return &other != &ruling && !other.vertical &&
             std::abs(other.box.Centre().y - middle) <= kThinRuling;
    });
  });
}

/// Removes the regions of a single thin level ruling that `owns` gives to a line of the page's
/// text. `reach` grows the rulings' boxes in the search for the lines near them.
void DropRulingsOfText(PageState& page, float reach,
                       FunctionRef<bool(const RegionList&, const RulingItem&)> candidate,
                       FunctionRef<bool(const RulingItem&, const UprightLine&)> owns) {
  RegionList& regions = page.tableRegions;
  if (!page.pageContent) return;
  Vector<uint32_t> candidates;
  for (uint32_t i = 0; i < regions.size(); ++i) {
    if (IsUnderlineCandidate(*regions[i]) && candidate(regions, regions[i]->rulings.front()))
      candidates.push_back(i);
  }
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

void DropUnderlinesOfText(PageState& page) {
  DropRulingsOfText(
      page, 0,
      [](const RegionList& regions, const RulingItem& ruling) {
        return !HasInLineRuling(regions, ruling);
      },
      [](const RulingItem& ruling, const UprightLine& line) { return Underlines(ruling, line); });
}

void DropLeadersOfText(PageState& page) {
  // Leaders side by side, each after its own label, run at the same height.
  DropRulingsOfText(
      page, kLeaderReach, [](const RegionList&, const RulingItem& ruling) { return ruling.dotted; },
      [](const RulingItem& ruling, const UprightLine& line) { return Leads(ruling, line); });
}

}  // namespace foliant
