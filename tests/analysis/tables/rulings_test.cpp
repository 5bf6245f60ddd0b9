/*
 * Tests how ruling lines are taken from drawn paths and turned into table grids. Small helpers
 * build the input: Across and Down make single rulings, RegionOf, BoxesOf and ColumnsOf gather
 * them into a region, and RulingsOf runs a path through AddPathRegions and spells the result as a
 * string. The tests follow the data from path to rulings, through the joining of rulings and
 * merging of regions, to grid edges and to chunks whose cells are merged, filled and trimmed. The
 * last one asks whether a grid holds at all. Heights grow upwards, so a chunk's first row is the
 * one with the greatest y.
 */
#include "analysis/tables/rulings.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>

#include "analysis/tables/cell_format.h"
#include "analysis/tables/grid_edges.h"
#include "analysis/tables/grid_lines_up.h"
#include "analysis/tables/merge_regions.h"
#include "analysis/tables/path_rulings.h"

namespace foliant {
namespace {

using testing::ElementsAre;

constexpr PathOp kMove = PathOp::MoveTo;
constexpr PathOp kLine = PathOp::LineTo;
constexpr ColorRef kRed = 0x0000FF;

// A level ruling at height `y`, from its left end to its right. In Down the axes change places,
// and `from` is the lower end.
RulingItem Across(float y, float from, float to) { return UndrawnRuling({false, y, from, to}); }
RulingItem Down(float x, float from, float to) { return UndrawnRuling({true, x, from, to}); }

// Needs at least one ruling, as the box starts from that of the first. Starting from an empty box
// instead could draw the origin into the union.
TableRegion RegionOf(Vector<RulingItem> rulings) {
  TableRegion region{.rulings = std::move(rulings)};
  region.box = region.rulings.front().box;
  for (const RulingItem& ruling : region.rulings) region.box = region.box.Union(ruling.box);
  return region;
}

/// A word for each ruling: its direction, "-" if undrawn, and "<" or ">" for its fill side.
std::string RulingsOf(Path path, bool stroked, const Matrix& matrix = {},
                      const RectF& paper = {-1000, -1000, 1000, 1000}) {
  TextBlock source;
  RegionList regions;
  // A path is either stroked or filled here, never both. The default paper is far larger than the
  // shapes that the tests fill, which keeps the rule about the page's border out of tests that are
  // not about it.
  AddPathRegions({std::move(path), matrix, stroked, !stroked, kRed, kRed}, paper, source, regions);
  std::string words;
  for (const Owned<TableRegion>& region : regions) {
    for (const RulingItem& ruling : region->rulings) {
      words += words.empty() ? "" : " ";
      words += ruling.vertical ? "V" : "H";
      if (ruling.noLine) words += "-";
      if (ruling.fillSide == FillSide::BelowOrRight) words += ">";
      if (ruling.fillSide == FillSide::AboveOrLeft) words += "<";
    }
  }
  return words;
}

Path Polygon(double width, double height) {
  // Starts at the upper left corner and runs along the upper, right and lower sides. Three lines
  // leave the left side to the closing that a fill implies.
  return {{kMove, kLine, kLine, kLine}, {0, height, width, height, width, 0, 0, 0}};
}

TEST(PathRulings, ComeFromStraightLinesAndUprightRectangles) {
  // Slant and length both decide: a rise of 0.8 over 100 still makes a level ruling and 2.6 does
  // not, while a line of 1.1 is too short and one of 1e30 too long.
  EXPECT_EQ(RulingsOf({{kMove, kLine}, {0, 0, 100, 0.8}}, true), "H");
  EXPECT_EQ(RulingsOf({{kMove, kLine}, {0, 0, 100, 2.6}}, true), "");
  EXPECT_EQ(RulingsOf({{kMove, kLine}, {0, 0, 1.1, 0}}, true), "");
  EXPECT_EQ(RulingsOf({{kMove, kLine}, {0, 0, 0, 1e30}}, true), "");
  // One curve rules out the whole path, even its straight first segment from 0 to 50.
  EXPECT_EQ(RulingsOf({{kMove, kLine, PathOp::CurveToV}, {0, 0, 50, 0, 60, 0, 60, 9}}, true), "");
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 80, 20}}, true), "H V V H");
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 80, 20}}, true, Matrix::Rotation(0.3)), "");
  // Without width, the two upright sides fall on one another and the level ones have no length, so
  // one ruling remains.
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 0, 20}}, true), "V");
}

TEST(PathRulings, KnowTheFilledSideAndTakeThinFillsForLines) {
  // The negative sizes describe the box from 0,0 to 80,20, and its sides come as upper, left,
  // right, lower. The upper one has the fill below it, hence H->, and the lower one has it above,
  // hence H-<.
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {80, 20, -80, -20}}, false), "H-> V-> V-< H-<");
  EXPECT_EQ(RulingsOf(Polygon(80, 20), false), "H-> V-< H-< V->");
  // The flip puts the side that comes first at the bottom, at -20, so its fill now lies above it:
  // sides are judged after the matrix is applied.
  EXPECT_EQ(RulingsOf(Polygon(80, 20), false, Matrix::Scaling(1, -1)), "H-< V-< H-> V->");
  // A fill one point high counts as a drawn line, without a dash or a fill side, and so does a
  // filled path with no area at all.
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 100, 1}}, false), "H");
  EXPECT_EQ(RulingsOf(Polygon(100, 1), false), "H");
  EXPECT_EQ(RulingsOf({{kMove, kLine}, {0, 0, 100, 0}}, false), "H");
}

TEST(PathRulings, AreNotTheEdgesOfAFillAlongThePagesBorder) {
  constexpr RectF kPaper{0, 0, 612, 792};
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 612, 792}}, false, {}, kPaper), "");
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {-9, -9, 630, 810}}, false, {}, kPaper), "");
  // Three sides lie on the paper's border and drop out. The upper one at 720 is inside the page's
  // 792 and stays.
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 612, 720}}, false, {}, kPaper), "H->");
  EXPECT_EQ(RulingsOf(Polygon(612, 720), false, {}, kPaper), "H->");
  // A stroke shows even along the border, so its sides stay, as does the thin fill from 791 to 792
  // below.
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 0, 612, 792}}, true, {}, kPaper), "H V V H");
  EXPECT_EQ(RulingsOf({{PathOp::Rect}, {0, 791, 612, 1}}, false, {}, kPaper), "H");
}

TEST(Rulings, JoinInAnyOrderButNotOverAGap) {
  // The pieces 0 to 10, 10.04 to 20 and 20 to 30 join, although they are listed out of order and
  // lie at heights 0, 1 and 3. The piece from 30.1 stays apart: a gap of 0.04 is bridged and one
  // of 0.1 is not. With the ruling at height 5 and the upright one, four are left.
  TableRegion region = RegionOf({Across(0, 0, 10), Across(3, 20, 30), Across(1, 10.04F, 20),
                                 Across(0, 30.1F, 40), Across(5, 0, 10), Down(10, 0, 5)});
  region.JoinCollinearRulings();
  EXPECT_EQ(region.rulingCount, 4U);
  // The joined ruling keeps height 0 and does not grow thick to take in 1 and 3.
  EXPECT_EQ(region.rulings.front().box, (RectF{0, 0, 30, 0}));
}

TEST(Rulings, RuleAnEdgeThatTheyMostlyCover) {
  const auto rule = [](const Vector<RulingItem>& rulings) {
    return RulingIndex(rulings).IsEdgeRuled({false, 0, 0, 100});
  };
  // The edge asked about is level, at height 0, from 0 to 100. A ruling 4 away counts and one 4.1
  // away does not; 84 of the 100 covered are enough and 80 are not.
  EXPECT_TRUE(rule({Across(4, 4, 96)}));
  EXPECT_FALSE(rule({Across(4.1F, 0, 100)}));
  EXPECT_TRUE(rule({Across(0, 0, 84)}));
  EXPECT_FALSE(rule({Across(0, 0, 80)}));
  EXPECT_TRUE(rule({Across(0, 0, 60), Across(0, 60, 100)}));
  // Lengths must not simply be added: these come to 150 but overlap, and cover no more than 0 to
  // 60.
  EXPECT_FALSE(rule({Across(0, 0, 50), Across(0, 10, 60), Across(0, 5, 55)}));
}

TEST(CellFills, ReachTheCellsInsideTheirShapeAndNoOthers) {
  // A green shape over two rows of two cells, of which only the upper and left sides are found:
  // its other sides are lost to the rulings drawn along them. A third row lies below it.
  TextBlock shape;
  shape.box = {0, 0, 40, 40};
  const auto side = [&](RulingItem ruling) {
    // The rulings hold the address of `shape`, which therefore has to outlive them.
    ruling.source = &shape;
    ruling.fillSide = FillSide::BelowOrRight;
    ruling.fillColour = kRed;
    return ruling;
  };
  Vector<RulingItem> rulings{side(Across(40, 0, 40)), side(Down(0, 0, 40))};
  // These rulings lay out the grid of three rows by two columns. Those at height 40 and at x = 0
  // coincide with the two sides of the shape that were found.
  for (const float at : {40.0F, 20.0F, 0.0F, -20.0F}) rulings.push_back(Across(at, 0, 40));
  for (const float at : {0.0F, 20.0F, 40.0F}) rulings.push_back(Down(at, -20, 40));
  const TableRegion region = RegionOf(rulings);
  // The bounds 0 and 2 take in both columns, and all three rows come with them.
  GridChunk chunk = GridEdges::Of(region).MakeChunk(0, 2);
  const RulingIndex index(region.rulings);
  CellPainter painter(index, OutputKind::Docx);
  std::vector<bool> filled;
  for (GridRow& row : chunk.rows) {
    for (TableCell& cell : row.cells) {
      painter.DetectCellFill(cell);
      filled.push_back(cell.filled);
    }
  }
  // Row by row from the top. The cell from 20,0 to 40,20 touches neither of the found sides, so
  // its fill has to follow from the box of the source. The last row lies below that box.
  EXPECT_THAT(filled, ElementsAre(true, true, true, true, false, false));
}

TEST(Regions, MergeThroughOthersAndThenByTheirBoxes) {
  RegionList regions;
  // The upright at 51 is 1 away from the ends of the level rulings at 0 and 40 and so links them.
  // The short one at 20 ends at 30, far from it, and the upright at 53 is 2 away, too far to
  // touch.
  for (const RulingItem& ruling : {Across(0, 0, 50), Across(20, 10, 30), Across(40, 0, 50),
                                   Down(51, 0, 40), Down(53, 0, 40)}) {
    regions.push_back(MakeOwned<TableRegion>(RegionOf({ruling})));
  }
  ASSERT_EQ(MergeTouchingRegions(regions, Progress()), S_OK);
  ASSERT_EQ(regions.size(), 3U);
  EXPECT_EQ(regions.front()->box, (RectF{0, 0, 51, 40}));
  // The short ruling lies within the box from 0,0 to 51,40 and now joins, which makes four. The
  // one at 53 still stays out.
  MergeOverlappingRegions(regions);
  ASSERT_EQ(regions.size(), 2U);
  EXPECT_EQ(regions.front()->rulings.size(), 4U);
}

TEST(Regions, MergeAsComparingAllPairsDoesWhenRulingsAreDrawnOverAgain) {
  // A few hundred places, each drawn many times, as a picture drawn as rectangles is.
  std::mt19937 random(3);
  Vector<RulingItem> places;
  for (int i = 0; i < 300; ++i) {
    const auto at = [&](int count) { return static_cast<float>(random() % count); };
    const float start = at(500);
    const float end = start + 10 + at(30);
    places.push_back(random() % 2 ? Across(at(500), start, end) : Down(at(500), start, end));
  }
  RegionList regions;
  Vector<RectF> boxes;
  // 3000 draws from 300 places repeat each about ten times.
  for (int i = 0; i < 3000; ++i) {
    const RulingItem& ruling = places[random() % places.size()];
    regions.push_back(MakeOwned<TableRegion>(RegionOf({ruling})));
    boxes.push_back(ruling.box);
  }

  // Each ruling joins the group of the first that it touches.
  Vector<size_t> group(boxes.size());
  std::iota(group.begin(), group.end(), 0);
  const auto first = [&](size_t a) {
    while (group[a] != a) a = group[a];
    return a;
  };
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      if (!boxes[a].Inflated(kThinRuling, kThinRuling).Overlaps(boxes[b])) continue;
      const size_t one = first(a);
      const size_t other = first(b);
      // Linking the later first to the earlier one keeps the entries pointing backwards, so the
      // walk in `first` ends, and the earliest ruling stands for its group.
      group[std::max(one, other)] = std::min(one, other);
    }
  }
  // By the first of each group, how many it has.
  Vector<size_t> sizes(boxes.size());
  for (size_t a = 0; a < boxes.size(); ++a) ++sizes[first(a)];
  // Without the zeros, the sizes stand in the order of the groups' first members: groups {0, 2}
  // and {1} give 2, 1, 0 and then 2, 1. The merged regions must match in order as well as in size.
  std::erase(sizes, 0);

  ASSERT_EQ(MergeTouchingRegions(regions, Progress()), S_OK);
  Vector<size_t> merged;
  for (const Owned<TableRegion>& region : regions) merged.push_back(region->rulings.size());
  EXPECT_EQ(merged, sizes);
}

TEST(GridEdges, AreFourPointsApartAndNoFurtherThanAsked) {
  // 907.5 and 906.5 lie within four points of 910 and give way to it, while 54 is exactly four
  // from 50 and stays. With no upright ruling, the x edges come from the ends of the level ones.
  GridEdges edges = GridEdges::Of(RegionOf(
      {Across(910, 0, 50), Across(907.5F, 0, 50), Across(906.5F, 0, 50), Across(10, 0, 54)}));
  EXPECT_THAT(edges.x, ElementsAre(0, 50, 54));
  EXPECT_THAT(edges.y, ElementsAre(910, 10));
  // The row is 900 high. Two parts would be 450 each, over the limit of 400, so it takes three of
  // 300.
  edges.SplitTallRows(400);
  EXPECT_THAT(edges.y, ElementsAre(910, 610, 310, 10));
}

/// Four by four cells of ten points, of which the middle four are one.
GridChunk ChunkWithMergedMiddle() {
  Vector<RulingItem> rulings;
  for (const float at : {0.0F, 10.0F, 30.0F, 40.0F}) {
    rulings.insert(rulings.end(), {Across(at, 0, 40), Down(at, 0, 40)});
  }
  // The rulings at 20 leave out the stretch from 10 to 30, so no line parts the four cells in the
  // middle.
  rulings.insert(rulings.end(),
                 {Across(20, 0, 10), Across(20, 30, 40), Down(20, 0, 10), Down(20, 30, 40)});
  GridChunk chunk = GridEdges::Of(RegionOf(rulings)).MakeChunk(0, 4);
  for (size_t row = 0; row < chunk.rows.size(); ++row) MergeCells(chunk, row, RulingIndex(rulings));
  return chunk;
}

TEST(GridChunk, CutsAMergedRangeWhereItIsTrimmed) {
  GridChunk chunk = ChunkWithMergedMiddle();
  EXPECT_EQ(chunk.At(1, 1).SpannedBox(), (RectF{10, 10, 30, 30}));
  EXPECT_EQ(chunk.At(2, 2).masterRow, 1);

  // This cuts off the master with the upper half of the range. The cell that was 2,1 becomes 0,0
  // and has to stand for what is left, two cells wide and one high.
  chunk.TrimTopRows(2);
  chunk.TrimLeftColumns(1);
  EXPECT_FALSE(chunk.At(0, 0).IsCovered());
  EXPECT_EQ(chunk.At(0, 0).SpannedBox(), (RectF{10, 10, 30, 20}));
  // The offsets grow by what was trimmed, in twentieths of a point: one column of 10 points gives
  // 200 and two rows give 400.
  EXPECT_EQ(std::pair(chunk.xOffset, chunk.yOffset), std::pair(200, 400));

  chunk = ChunkWithMergedMiddle();
  chunk.TrimRightColumns(2);
  EXPECT_EQ(std::pair(chunk.At(1, 1).colSpan, chunk.At(1, 1).rowSpan), std::pair(1, 2));
  // The covered cell in the next row carries the narrowed width too, so both rows agree on it.
  EXPECT_EQ(chunk.At(2, 1).colSpan, 1);
  chunk.TrimBottomRows(2);
  EXPECT_EQ(chunk.At(1, 1).rowSpan, 1);
  // These are the last two columns; trimming may leave a chunk with none.
  chunk.TrimLeftColumns(2);
  EXPECT_EQ(chunk.ColumnCount(), 0U);
}

/// The outlines of boxes given as left, lower, right and upper edges.
TableRegion BoxesOf(const std::vector<std::array<float, 4>>& boxes) {
  Vector<RulingItem> rulings;
  for (const auto& [left, lower, right, upper] : boxes) {
    // Neighbouring boxes each bring their own copy of a shared side, as the boxes of a drawn table
    // do.
    rulings.push_back(Across(lower, left, right));
    rulings.push_back(Across(upper, left, right));
    rulings.push_back(Down(left, lower, upper));
    rulings.push_back(Down(right, lower, upper));
  }
  return RegionOf(std::move(rulings));
}

/// Columns of boxes that stack from `top` down, each column with boxes of its own heights. Boxes
/// that are `labelled` hold a small box in their upper left and lower right corners, as the times
/// of a timetable's sessions are.
TableRegion ColumnsOf(const std::vector<std::vector<float>>& heights, float top = 700,
                      bool labelled = false) {
  std::vector<std::array<float, 4>> boxes;
  for (size_t column = 0; column < heights.size(); ++column) {
    // Each column starts where the one before it ends, so neighbours share their upright sides.
    const float left = 100 + (80 * static_cast<float>(column));
    float upper = top;
    for (const float height : heights[column]) {
      boxes.push_back({left, upper - height, left + 80, upper});
      if (labelled) {
        boxes.push_back({left, upper - 7, left + 20, upper});
        boxes.push_back({left + 60, upper - height, left + 80, upper - height + 7});
      }
      upper -= height;
    }
  }
  return BoxesOf(boxes);
}

TEST(Grids, HoldWhereTheirCellsNestAlongEveryLine) {
  struct Case {
    const char* what;
    TableRegion region;
    bool holds;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"rows and columns", ColumnsOf({{20, 20, 20}, {20, 20, 20}, {20, 20, 20}}), true});
  cases.push_back({"a heading over two columns",
                   BoxesOf({{100, 680, 260, 700},
                            {100, 660, 180, 680},
                            {180, 660, 260, 680},
                            {100, 640, 180, 660},
                            {180, 640, 260, 660}}),
                   true});
  cases.push_back(
      {"a label beside the rows it names", ColumnsOf({{100}, {20, 20, 20, 20, 20}}), true});
  // Every second edge in the third column runs on through the other two, so the smaller cells nest
  // in the larger.
  cases.push_back({"values in rows of two beside rows of one",
                   ColumnsOf({{40, 40, 40}, {40, 40, 40}, {20, 20, 20, 20, 20, 20}}), true});
  // In the third column, 30 and 10 put one edge at 590 where the others have 600. A single stray
  // edge must not spoil the grid.
  cases.push_back({"one box out of line among many",
                   ColumnsOf({{20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
                              {20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
                              {20, 20, 20, 20, 30, 10, 20, 20, 20, 20}}),
                   true});
  // Down from 700, the inner edges lie at 670, 620 and 580 in one column and at 650, 610 and 550
  // in the other. None is shared, though both columns end at 520.
  cases.push_back({"boxes of a timetable", ColumnsOf({{30, 50, 40, 60}, {50, 40, 60, 30}}), false});
  cases.push_back({"boxes of a timetable, each with its times in its corners",
                   ColumnsOf({{30, 50, 40, 60}, {50, 40, 60, 30}}, 700, true), false});
  cases.push_back({"labelled boxes of the same rows and columns",
                   ColumnsOf({{30, 50, 40}, {30, 50, 40}, {30, 50, 40}}, 700, true), true});
  // The rows are parted at 150, at 220, and at 180 and 260, so no inner upright runs on into
  // another row.
  cases.push_back({"fields of a form, parted anew in each row",
                   BoxesOf({{100, 680, 150, 700},
                            {150, 680, 300, 700},
                            {100, 660, 220, 680},
                            {220, 660, 300, 680},
                            {100, 640, 180, 660},
                            {180, 640, 260, 660},
                            {260, 640, 300, 660}}),
                   false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RowsAndColumnsHold(c.region), c.holds);
  }
}

}  // namespace
}  // namespace foliant
