/*
 * Checks the geometry behind the analysis: placing shapes, finding and sorting boxes, merging
 * groups, stacking, highlights and links. Many of the tests work out the expected answer a second
 * time by a plain search or by merging pairs one by one, and demand the same result in the same
 * order. Random input comes from engines with fixed seeds, so a failure can be repeated. Tests
 * that need a page derive from BarePage and add only the blocks and regions they are about.
 */
#include <gmock/gmock.h>

#include <numbers>
#include <random>

#include "analysis/box_index.h"
#include "analysis/content/item_groups.h"
#include "analysis/content/stacking.h"
#include "analysis/hit_test.h"
#include "analysis/shape_placement.h"

namespace foliant {
namespace {

using testing::ElementsAre;

const PageUnits kLetter = PageUnits::For(OutputKind::Pptx, {612, 792});

// The seed is set anew in each call, so equal counts give equal boxes. They are 4 to 43 wide and 4
// to 15 high, spread over roughly a letter page so that some overlap.
Vector<RectF> RandomBoxes(size_t count) {
  std::mt19937 random(7);
  const auto upTo = [&](int limit) { return static_cast<float>(random() % limit); };
  Vector<RectF> boxes(count);
  for (RectF& box : boxes)
    box = RectF{0, 0, 4 + upTo(40), 4 + upTo(12)}.Translated(upTo(600), upTo(780));
  return boxes;
}

class BarePage : public testing::Test {
 protected:
  // The list holds owners and not the blocks themselves, so the returned reference stays good
  // while more blocks are added.
  TextBlock& Add(BlockList& list, TextBlock block) {
    return *list.emplace_back(MakeOwned<TextBlock>(std::move(block)));
  }

  // The members below are built from the job, so it must be declared first.
  Job job{OutputKind::Docx};
  FontCache fonts{job};
  PageState page{{.job = job, .selection = {job.selection, 0}}, fonts};
};

/// Where Office shows the corner of the box that is at its upper left before any flip, in points.
PointD ShownCorner(const ShapePlacement& placement) {
  // Office turns a shape about its centre, and x and y give the corner before the turn. The way
  // therefore goes from that corner to the centre and out along the turned arm. With an extent of
  // 200 by 100 and no turn, half is (100, 50) and the arm (-100, -50), which leads back to x and
  // y; flipV makes the arm (-100, 50) and the corner lies 100 lower.
  const EmuPoint extent = placement.ScaledExtent();
  const PointD half = PointD{static_cast<double>(extent.x), static_cast<double>(extent.y)} * 0.5;
  // Rotation is held in 60000ths of a degree.
  const double radians = placement.rotation / 60000.0 * std::numbers::pi / 180;
  const PointD arm =
      Matrix::Rotation(radians).Map(PointD{-half.x, placement.flipV ? half.y : -half.y});
  const PointD emu =
      PointD{static_cast<double>(placement.x), static_cast<double>(placement.y)} + half + arm;
  // EMUs count down from the top of the page and points up from its foot, hence the page height of
  // 792.
  return {emu.x / kEmuPerPoint, 792 - emu.y / kEmuPerPoint};
}

TEST(ShapePlacement, PutsTheBoxWhereTheMatrixDoesAtAnyAngleAndFlip) {
  const RectD box{2, 3, 42, 13};
  for (int degrees = -180; degrees <= 180; degrees += 15) {
    // One plain scale and two mirrored ones. ShownCorner knows no horizontal flip, so the last
    // must come out as a vertical flip with a half turn.
    for (const Matrix& scale :
         {Matrix::Scaling(2, 3), Matrix::Scaling(2, -3), Matrix::Scaling(-1, 1)}) {
      const Matrix matrix = scale.Concat(Matrix::Rotation(degrees * std::numbers::pi / 180))
                                .Concat(Matrix::Translation(300, 400));
      const PointD shown = ShownCorner(ComputeShapePlacement(kLetter, matrix, box).value());
      // The tolerance of 0.01 points is 127 EMUs, which leaves room for rounding to whole units.
      EXPECT_LT(Distance(shown, matrix.Map(PointD{box.left, box.bottom})), 0.01) << degrees;
    }
  }
}

TEST(ShapePlacement, RefusesCollapsedAndInfiniteMatrices) {
  // The first matrix sends the whole x axis to one point, so the box has no width left. The second
  // has a shift that is not a number.
  EXPECT_FALSE(ComputeShapePlacement(kLetter, {0, 0, 1, 1, 5, 5}, {0, 0, 1, 1}));
  EXPECT_FALSE(ComputeShapePlacement(kLetter, {1, 0, 0, 1, NAN, 0}, {0, 0, 1, 1}));
}

TEST(ShapePlacement, ComesInOtherUnitsToo) {
  // This maps (x, y) to (100 - y, 200 + x), so the box covers 90 to 100 across. At 20 twips to the
  // point, that gives x = 1800 and a width of 200.
  const Matrix quarterTurn{0, 1, -1, 0, 100, 200};
  const TwipsPlacement twips =
      ComputeShapePlacementTwips(kLetter, quarterTurn, {0, 0, 10, 10}).value();
  EXPECT_THAT((std::array{twips.x, twips.cx, twips.rotation}), ElementsAre(1800, 200, -90));
  // Without page units the angle keeps the sign of the matrix: 90 times 60000.
  EXPECT_EQ(ComputeShapePlacementCentered(quarterTurn, {0, 0, 10, 10}).value().rotation, 5400000);
  // A shift of 1e9 points would be 1.27e13 EMUs, more than 32 bits hold, so the result stops at
  // the limit.
  EXPECT_EQ(ComputeShapePlacementInt(kLetter, Matrix::Translation(1e9, 0), {0, 0, 1, 1}).value().x,
            kMaxEmu);
}

TEST(BoxIndex, FindsWhatASearchOfAllBoxesFinds) {
  // The sizes lie on and around powers of two, where a tree or a bit set would change shape. With
  // none, only the construction is tried.
  for (const size_t count : {0, 1, 8, 9, 17, 63, 64, 65, 500}) {
    const Vector<RectF> boxes = RandomBoxes(count);
    const BoxIndex index(boxes);
    for (const RectF& area : boxes) {
      Vector<uint32_t> expected;
      // Indices are gathered in rising order, so the index must return them that way too.
      for (uint32_t i = 0; i < count; ++i) {
        if (boxes[i].Touches(area)) expected.push_back(i);
      }
      ASSERT_EQ(index.Touching(area), expected);
    }
  }
}

TEST(SortedBlockInserter, PutsEachBlockWhereInsertingItAloneWould) {
  // Edges 0.3 apart chain boxes that the tolerance counts as level with each other.
  std::mt19937 random(11);
  // There are only 40 by 60 places for at least 1000 boxes, so some coincide and the order of
  // equals is tested as well.
  const auto boxAt = [&] {
    const auto step = [&](int count) { return 0.3F * static_cast<float>(random() % count); };
    return RectF{0, 0, 10, 5}.Translated(step(40), step(60));
  };
  for (const size_t existing : {0, 3, 300}) {
    random.seed(11);
    BlockList alone;
    BlockList batched;
    // One list takes the blocks singly to the end. The other takes only the first `existing` of
    // them here, and the rest through the inserter.
    for (size_t number = 0; number < existing + 1000; ++number) {
      const TextBlock block{.box = boxAt(), .textIndex = static_cast<uint32_t>(number)};
      InsertTextBlockSorted(alone, MakeOwned<TextBlock>(block));
      if (number < existing) InsertTextBlockSorted(batched, MakeOwned<TextBlock>(block));
    }
    random.seed(11);
    SortedBlockInserter inserter(batched);
    for (size_t number = 0; number < existing + 1000; ++number) {
      // A box is drawn even for the numbers that are skipped, which keeps the sequence in step
      // with the first loop.
      const TextBlock block{.box = boxAt(), .textIndex = static_cast<uint32_t>(number)};
      if (number >= existing) inserter.Insert(MakeOwned<TextBlock>(block));
    }
    // The inserter holds the earlier blocks too until Finish puts everything back, so the list
    // must not be read in between.
    EXPECT_TRUE(batched.empty());
    inserter.Finish();
    const auto number = [](const Owned<TextBlock>& block) { return block->textIndex; };
    ASSERT_TRUE(std::ranges::equal(alone, batched, {}, number, number)) << existing;
  }
}

ItemGroupArray GroupsOf(std::initializer_list<RectD> boxes) {
  ItemGroupArray groups;
  // Each group's only item index is its own position, so a merged group shows which boxes it took
  // and in what order.
  for (const RectD& box : boxes)
    groups.push_back({box, box.As<float>(), {static_cast<uint32_t>(groups.size())}});
  return groups;
}

TEST(ItemGroups, MergesCrowdedPathsAndTheTilesOfAnImage) {
  // The first and third boxes are 1 apart: their union of 210 is little more than their 200
  // together. The second is far from both.
  ItemGroupArray paths = GroupsOf({{0, 0, 10, 10}, {100, 100, 110, 110}, {11, 0, 21, 10}});
  ASSERT_EQ(MergeCrowdedGroups(paths, Progress()), S_OK);
  ASSERT_EQ(paths.size(), 2U);
  EXPECT_THAT(paths[0].itemIndices, ElementsAre(0, 2));

  // The third tile starts 0.4 past the edge of the first and still joins. The strip at 17 is a
  // full unit from the others and stays alone.
  ItemGroupArray tiles =
      GroupsOf({{0, 0, 8, 8}, {8, 0, 16, 8}, {0, 8.4, 8, 16}, {8, 8, 16, 16}, {0, 17, 16, 20}});
  ASSERT_EQ(MergeAlignedGroups(tiles, Progress()), S_OK);
  ASSERT_EQ(tiles.size(), 2U);
  EXPECT_EQ(tiles[0].box, (RectD{0, 0, 16, 16}));
}

/// Each group in turn takes every later one that belongs to it as it has grown.
template <typename Belong>
void MergeOneByOne(ItemGroupArray& groups, Belong belong) {
  // A group that has been taken is only emptied, so that positions hold until the end. One pass
  // may not be enough: a group that has grown does not look again at those it passed earlier, so
  // callers repeat until the count stays the same.
  for (size_t group = 0; group < groups.size(); ++group) {
    for (size_t later = group + 1; later < groups.size(); ++later) {
      if (groups[group].itemIndices.empty() || groups[later].itemIndices.empty() ||
          !belong(groups[group].box, groups[later].box))
        continue;
      groups[group].box = groups[group].box.Union(groups[later].box);
      groups[group].visibleBox = groups[group].visibleBox.Union(groups[later].visibleBox);
      std::ranges::copy(groups[later].itemIndices, std::back_inserter(groups[group].itemIndices));
      groups[later].itemIndices.clear();
    }
  }
  std::erase_if(groups, [](const ItemGroup& group) { return group.itemIndices.empty(); });
}

bool SameGroups(const ItemGroupArray& a, const ItemGroupArray& b) {
  // Boxes must match exactly, and the items in the order in which they were taken.
  return std::ranges::equal(a, b, [](const ItemGroup& x, const ItemGroup& y) {
    return x.box == y.box && x.itemIndices == y.itemIndices;
  });
}

TEST(ItemGroups, MergeAsGroupsTakingEachLaterOneInTurnWould) {
  // Areas are rounded before they are compared. Two boxes of 10 by 10 side by side are crowded
  // while their union is below 260, that is, with a gap of less than 6.
  const auto area = [](const RectD& box) { return std::round(box.Area()); };
  const auto crowded = [&](const RectD& a, const RectD& b) {
    return area(a.Union(b)) < 1.3 * (area(a) + area(b));
  };
  std::mt19937 random(5);
  const auto upTo = [&](double limit) { return limit * random() / std::mt19937::max(); };
  for (const double scale : {0.2, 1.0, 10.0}) {
    // Specks whose areas round to nothing or to double, hairlines, and larger shapes.
    ItemGroupArray groups;
    for (uint32_t index = 0; index < 600; ++index) {
      const double width = scale * (index % 3 == 0 ? upTo(1.5) : upTo(30));
      const double height = index % 7 == 0 ? 0.1 : scale * upTo(12);
      const RectD box = RectD{0, 0, width, height}.Translated(upTo(400), upTo(400));
      groups.push_back({box, box.As<float>(), {index}});
    }
    // Areas of half a unit round to one: such specks crowd from nearly three widths away.
    for (uint32_t index = 600; index < 640; ++index) {
      // Neighbours are 3.9 apart, so their union is 4.9 by 0.5, or 2.45, which rounds to 2. That
      // is below 1.3 * (1 + 1) = 2.6, and they merge.
      const RectD speck = RectD{0, 0, 1, 0.5}.Translated(3.9 * (index % 20), -10.0 * (index / 620));
      groups.push_back({speck, speck.As<float>(), {index}});
    }
    ItemGroupArray expected = groups;
    // Starting from zero makes sure of a first round. The loop ends after a round that merges
    // nothing.
    for (size_t before = 0; before != expected.size();) {
      before = expected.size();
      MergeOneByOne(expected, crowded);
    }
    ASSERT_EQ(MergeCrowdedGroups(groups, Progress()), S_OK);
    EXPECT_TRUE(SameGroups(groups, expected)) << scale;
  }

  // The tiles of a picture in a shuffled order, and some strays.
  ItemGroupArray tiles;
  for (uint32_t index = 0; index < 400; ++index) {
    // The picture has 20 tiles in each of 18 rows, and the 40 strays fall on or near it.
    const RectD tile = index < 360
                           ? RectD{0, 0, 8, 8}.Translated(8 * (index % 20), 8 * (index / 20))
                           : RectD{0, 0, 5, 5}.Translated(upTo(160), upTo(150));
    tiles.push_back({tile, tile.As<float>(), {index}});
  }
  std::ranges::shuffle(tiles, random);
  // Copied after the shuffle, because the order of the groups decides which takes which.
  ItemGroupArray expected = tiles;
  const auto meet = [](double a, double b) { return std::abs(a - b) <= 0.5; };
  for (size_t before = 0; before != expected.size();) {
    before = expected.size();
    // Each round joins groups above one another first and those side by side second. Swapping the
    // two could give other groups.
    MergeOneByOne(expected, [&](const RectD& a, const RectD& b) {
      return meet(a.left, b.left) && meet(a.right, b.right) &&
             (meet(a.top, b.bottom) || meet(a.bottom, b.top));
    });
    MergeOneByOne(expected, [&](const RectD& a, const RectD& b) {
      return meet(a.top, b.top) && meet(a.bottom, b.bottom) &&
             (meet(a.left, b.right) || meet(a.right, b.left));
    });
  }
  ASSERT_EQ(MergeAlignedGroups(tiles, Progress()), S_OK);
  EXPECT_TRUE(SameGroups(tiles, expected));
  // With at most 40 strays left apart, this bound shows that the tiles really came together and
  // that the comparison is not between two unmerged lists.
  EXPECT_LT(tiles.size(), 60U);
}

TEST_F(BarePage, OverlapsAreResolvedByTakingOutTheSmallestAgainAndAgain) {
  Vector<RectF> left = RandomBoxes(300);
  for (const RectF& box : left) Add(page.textBlocks, {.box = box});
  for (;;) {
    auto smallest = left.end();
    for (auto box = left.begin(); box != left.end(); ++box) {
      const auto overlaps = [&](const RectF& other) { return other.Overlaps(box->Inflated(1, 2)); };
      const bool isSmaller = smallest == left.end() || box->Area() < smallest->Area();
      // The count includes the box itself, so only more than one means an overlap. Of equal areas
      // the first is taken.
      if (isSmaller && std::ranges::count_if(left, overlaps) > 1) smallest = box;
    }
    if (smallest == left.end()) break;
    left.erase(smallest);
  }

  ResolveBlockOverlaps(page);
  EXPECT_TRUE(
      std::ranges::equal(page.textBlocks, left, {}, [](const auto& block) { return block->box; }));
  // Blocks taken out of the text are kept among the objects.
  EXPECT_EQ(page.objectBlocks.size(), 300 - left.size());
}

TEST_F(BarePage, WhatIsPaintedBeforeTextLiesBehindIt) {
  const TextBlock& under =
      Add(page.objectBlocks, {.kind = BlockKind::Image, .box = {0, 0, 50, 50}, .zOrder = 1});
  const TextBlock& over =
      Add(page.objectBlocks, {.kind = BlockKind::Path, .box = {0, 0, 50, 50}, .zOrder = 3});
  const TextBlock& form =
      Add(page.objectBlocks, {.kind = BlockKind::Form, .box = {0, 100, 50, 150}, .zOrder = 4});
  // This text is painted between the image and the path and shares 10 by 20 units with each, hence
  // a coverage of 200, negative for what lies beneath. It does not touch the form, which has a
  // text block inside it instead.
  page.paintedText.push_back({{40, 10, 90, 30}, 2});
  Add(page.textBlocks, {.box = {10, 110, 40, 120}});

  ComputeStacking(page);
  EXPECT_EQ(under.coverage, -200);
  EXPECT_EQ(over.coverage, 200);
  EXPECT_TRUE(form.IsBehindText());
}

TEST_F(BarePage, AHighlightMustCoverMostOfACharacterAndRunItsWay) {
  // The character box runs from -1 to 11 both ways. An area that ends at 6 covers 7 of its 12
  // units of width; one that ends at 5 covers exactly half, which is too little.
  const TextState state{.ascent = 11, .descent = -1};
  const auto isHighlighted = [&](const RectF& area, double degrees) {
    page.highlightQuads = {
        {Matrix::Rotation(degrees * std::numbers::pi / 180).MapQuad(Quad::FromRect(area))}};
    return FindHighlightForCharBox(page, state, {.x = -1, .width = 12}, Matrix()) != nullptr;
  };
  EXPECT_TRUE(isHighlighted({-5, -5, 6, 20}, 0));
  EXPECT_FALSE(isHighlighted({-5, -5, 5, 20}, 0));
  EXPECT_TRUE(isHighlighted({-5, -5, 20, 20}, 2));
  EXPECT_FALSE(isHighlighted({-5, -5, 20, 20}, 4));
}

TEST_F(BarePage, ACharacterTakesTheLinkOfTheLastRegionThatHoldsIt) {
  std::mt19937 random(3);
  const auto upTo = [&](int limit) { return static_cast<float>(random() % limit); };
  const auto turned = [&](const RectF& box) {
    return Matrix::Rotation(upTo(90) * std::numbers::pi / 180).MapQuad(Quad::FromRect(box));
  };
  // One area must hold all four corners; corners spread over two areas do not count. A region
  // without areas holds everything.
  const auto holds = [](const LinkRegion& region, const Quad& quad) {
    const auto holdsCorners = [&](const Quad& area) {
      return std::ranges::all_of(std::array{quad.p0, quad.p1, quad.p2, quad.p3},
                                 [&](PointF corner) { return QuadContainsPoint(area, corner); });
    };
    return region.quads.IsEmpty() || std::ranges::any_of(region.quads, holdsCorners);
  };
  // Regions come in batches between the look-ups: one without areas, many of one or two areas.
  for (const int batch : {1, 40, 3, 200}) {
    for (int added = 0; added < batch; ++added) {
      LinkRegion region;
      // Each region's address is a single character of its own, so the link found tells which
      // region it came from.
      const auto number = static_cast<char16_t>(u'A' + page.linkRegions.Count());
      ASSERT_TRUE(region.url.Assign(std::u16string_view(&number, 1)));
      // The eighth region has no areas and arrives in the second batch. From then on every
      // character has a link, and only the look-ups after the first batch can find none.
      const int areas = page.linkRegions.Count() == 7 ? 0 : 1 + added % 2;
      for (int area = 0; area < areas; ++area) {
        const RectF box = RectF{0, 0, 20 + upTo(200), 10 + upTo(40)}.Translated(upTo(500), 0);
        ASSERT_TRUE(region.quads.Push(turned(box.Translated(0, upTo(700)))));
      }
      ASSERT_TRUE(page.linkRegions.Push(std::move(region)));
    }
    for (int test = 0; test < 300; ++test) {
      const Quad character = turned(RectF{0, 0, 4, 8}.Translated(upTo(600), upTo(760)));
      const LinkRegion* expected = nullptr;
      for (const LinkRegion& region : page.linkRegions) {
        // The search goes on after a match, so the last region wins.
        if (holds(region, character)) expected = &region;
      }
      const LinkIndex link = FindLinkForQuad(page, character);
      ASSERT_EQ(link != kNoLink, expected != nullptr);
      if (expected) {
        ASSERT_EQ(page.job.hyperlinks[link].uri, expected->url.View());
      }
    }
  }
}

}  // namespace
}  // namespace foliant
