#include "analysis/tables/turned_regions.h"

#include <cmath>

#include "analysis/box_index.h"
#include "analysis/tables/block_lines.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// The characters whose lines have their middle in a region.
struct TextTally {
  uint64_t upright = 0;
  uint64_t turned = 0;
};

/// The baseline runs to the right more than it climbs or falls.
bool IsUprightLine(const Matrix& toPage) { return toPage.a > std::abs(toPage.b); }

class TurnedTextCounter {
 public:
  explicit TurnedTextCounter(PageState& page)
      : page_(page), regions_(IndexOf(page.tableRegions)), tallies_(page.tableRegions.size()) {}

  /// Whether the host could tell the block's lines.
  bool Count(const TextBlock& block) {
    if (block.kind != BlockKind::Text || !block.contentIsPage) return true;
    const Vector<uint32_t> near = regions_.Touching(block.itemBox);
    if (near.empty()) return true;
    Vector<HostLineInfo> lines;
    if (!Answered(GetBlockLines(*page_.pageContent, block, lines))) return false;
    for (const HostLineInfo& line : lines) {
      const Matrix toPage = line.matrix.Concat(page_.ToPageSpace());
      const PointF middle = toPage.MapBounds(line.lineBox).Centre();
      for (const uint32_t position : near) {
        if (!page_.tableRegions[position]->box.Contains(middle)) continue;
        TextTally& tally = tallies_[position];
        (IsUprightLine(toPage) ? tally.upright : tally.turned) += line.charCount;
      }
    }
    return true;
  }

  bool IsTurned(size_t position) const {
    return tallies_[position].turned > tallies_[position].upright;
  }

 private:
  PageState& page_;
  BoxIndex regions_;
  Vector<TextTally> tallies_;
};

}  // namespace

void DropRegionsOfTurnedText(PageState& page) {
  if (!page.pageContent || page.tableRegions.empty()) return;
  TurnedTextCounter counter(page);
  for (const BlockList* blocks : {&page.textBlocks, &page.objectBlocks}) {
    for (const Owned<TextBlock>& block : *blocks) {
      if (!counter.Count(*block)) return;
    }
  }
  RegionList upright;
  for (size_t position = 0; position < page.tableRegions.size(); ++position) {
    if (!counter.IsTurned(position)) upright.push_back(std::move(page.tableRegions[position]));
  }
  page.tableRegions = std::move(upright);
}

}  // namespace foliant
