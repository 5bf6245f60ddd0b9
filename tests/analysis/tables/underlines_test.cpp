#include "analysis/tables/underlines.h"

#include <gmock/gmock.h>

#include <random>

#include "analysis/tables/path_rulings.h"

namespace foliant {
namespace {

/// The answer of comparing every ruling with every other.
Vector<uint32_t> LoneByAllPairs(const RegionList& regions) {
  Vector<uint32_t> lone;
  for (uint32_t position = 0; position < regions.size(); ++position) {
    const Vector<RulingItem>& own = regions[position]->rulings;
    if (own.size() != 1 || !own.front().source || own.front().vertical ||
        own.front().box.Height() > kThinRuling) {
      continue;
    }
    const float middle = own.front().box.Centre().y;
    bool inLine = false;
    for (const Owned<TableRegion>& region : regions) {
      for (const RulingItem& other : region->rulings) {
        inLine |= &other != &own.front() && !other.vertical &&
                  std::abs(other.box.Centre().y - middle) <= kThinRuling;
      }
    }
    if (!inLine) lone.push_back(position);
  }
  return lone;
}

void AddRegion(RegionList& regions, const Vector<RulingItem>& rulings) {
  TableRegion& region = *regions.emplace_back(MakeOwned<TableRegion>());
  region.rulings = rulings;
  region.box = rulings.front().box;
  for (const RulingItem& ruling : rulings) region.box = region.box.Union(ruling.box);
}

TEST(Underlines, AreTheLevelRulingsThatAllPairsFindAlone) {
  // Heights 0.3 apart put many rulings near the edge of the distance, and some at one height.
  std::mt19937 random(5);
  const auto step = [&](int count, float size) {
    return size * static_cast<float>(random() % count);
  };
  TextBlock path;
  for (const int count : {0, 1, 40, 3000}) {
    RegionList regions;
    for (int i = 0; i < count; ++i) {
      Vector<RulingItem> rulings(random() % 4 == 0 ? 2 : 1);
      for (RulingItem& ruling : rulings) {
        const float x = step(500, 1);
        const float y = step(10 * count, 0.3F);
        ruling.vertical = random() % 5 == 0;
        // Most are lines without thickness, whose middle is where they are drawn.
        const float half = random() % 6 == 0 ? 1 : 0;
        ruling.box = ruling.vertical ? RectF{x - half, y, x + half, y + 20}
                                     : RectF{x, y - half, x + step(80, 1), y + half};
        ruling.source = random() % 8 == 0 ? nullptr : &path;
      }
      AddRegion(regions, rulings);
    }
    // Below the others, two exactly as far apart as the distance allows.
    for (const float y : {-2.0F, -2.0F - kThinRuling}) {
      AddRegion(regions, {{.box = {0, y, 50, y}, .source = &path}});
    }

    const Vector<uint32_t> expected = LoneByAllPairs(regions);
    EXPECT_EQ(LoneLevelRulings(regions), expected) << count;
    if (count == 3000) {
      // Both answers are common.
      EXPECT_THAT(expected.size(), testing::AllOf(testing::Gt(300U), testing::Lt(1500U)));
    }
  }
}

}  // namespace
}  // namespace foliant
