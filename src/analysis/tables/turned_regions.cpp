/*
 * Drops the regions in which more characters stand in turned lines than in upright ones. Each line
 * of text near a region adds its characters to the tally of the regions that hold its middle, and
 * the list is then rebuilt from the regions that pass.
 */
#include "analysis/tables/turned_regions.h"

#include <cmath>

#include "analysis/box_index.h"
#include "analysis/tables/block_lines.h"

namespace foliant {
namespace {

/// The characters whose lines have their middle in a region.
struct TextTally {
  uint64_t upright = 0;
  uint64_t turned = 0;
};

/// The baseline runs to the right more than it climbs or falls.
bool IsUprightLine(const Matrix& toPage) { return toPage.a > std::abs(toPage.b); }

}  // namespace

void DropRegionsOfTurnedText(PageState& page) {
  if (!page.pageContent || page.tableRegions.empty()) return;
  Vector<TextTally> tallies(page.tableRegions.size());
  const bool told = VisitLinesNear(page, IndexOf(page.tableRegions),
                                   [&](const HostLineInfo& line, const Vector<uint32_t>& near) {
                                     const Matrix toPage = line.matrix.Concat(page.ToPageSpace());
                                     const PointF middle = toPage.MapBounds(line.lineBox).Centre();
                                     // Being near is not enough, so the middle is tested against
                                     // the box itself; one line may count for several regions.
                                     for (const uint32_t position : near) {
                                       if (!page.tableRegions[position]->box.Contains(middle))
                                         continue;
                                       TextTally& tally = tallies[position];
                                       (IsUprightLine(toPage) ? tally.upright : tally.turned) +=
                                           line.charCount;
                                     }
                                   });
  // If the visit does not succeed, the tallies prove nothing and the list stays as it is.
  if (!told) return;
  RegionList upright;
  for (size_t position = 0; position < page.tableRegions.size(); ++position) {
    const TextTally& tally = tallies[position];
    // A tie keeps the region, and so a region without text, at 0 to 0, stays too.
    if (tally.turned <= tally.upright) upright.push_back(std::move(page.tableRegions[position]));
  }
  page.tableRegions = std::move(upright);
}

}  // namespace foliant
