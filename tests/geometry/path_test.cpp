/*
 * Checks the geometry beneath paths, from feet on lines, quads, roots and cubics up to bounds,
 * self-intersection, crossings and point tests on whole paths. Paths are written as short strings
 * that Parse turns into operators and coordinates, and Walk turns the segments of an iterator back
 * into text. Curve results are checked against At, which gets a point by splitting the cubic
 * there.
 */
#include "geometry/path.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "geometry/curve_pieces.h"
#include "geometry/path_crossings.h"
#include "geometry/path_iterator.h"
#include "geometry/quad.h"

namespace foliant {
namespace {

using testing::ElementsAre;

/// Operands before their operator, as in a page's content: "0 0 m 5 5 l h". "?" is no known one.
Path Parse(const std::string& text) {
  // The position of a letter here is the number of its PathOp, so the order must follow that
  // enumeration. Only a word's first letter is looked up, which is why "re" is found under "r".
  constexpr std::string_view kOperators = "hmlcvyr?";
  Path path;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (const size_t code = kOperators.find(word[0]); code != std::string_view::npos) {
      path.ops.push_back(static_cast<PathOp>(code));
    } else {
      // Words such as "nan" and "inf" also end up here, since their first letters are no
      // operators, and stod reads them as numbers.
      path.coordinates.push_back(std::stod(word));
    }
  }
  return path;
}

/// Each segment's points, in brackets where it starts or closes a subpath.
std::string Walk(const std::string& text, PathIterator::OpenSubpaths openSubpaths) {
  const Path path = Parse(text);
  std::ostringstream out;
  // Coordinates are put down without separators, so "1122" is the line from (1, 1) to (2, 2). This
  // stays readable only with single digits.
  const auto put = [&](auto... points) { ((out << points.x << points.y), ...); };
  PathIterator segments(path, openSubpaths);
  while (const auto segment = segments.Next()) {
    out << (segment->startsSubpath ? "[" : "");
    if (const auto* line = std::get_if<SegmentD>(&segment->shape)) put(line->start, line->end);
    if (const auto* c = std::get_if<Cubic>(&segment->shape)) put(c->p0, c->p1, c->p2, c->p3);
    out << (segment->closesSubpath ? "] " : " ");
  }
  return out.str();
}

constexpr Cubic kLoop{{0, 0}, {20, 10}, {-10, 10}, {10, 0}};
constexpr Cubic kArch{{0, 0}, {30, 50}, {70, 50}, {100, 0}};

PointD At(const Cubic& cubic, double t) { return SplitCubic(cubic, t).left.p3; }

TEST(Segment, FootLiesOnTheEndlessLine) {
  const auto beyond = PointToLineFoot({15, 5}, {{0, 0}, {10, 0}});
  EXPECT_EQ(beyond.point, (PointF{15, 0}));
  EXPECT_EQ(beyond.t, 1.5);
  EXPECT_EQ(beyond.Distance(), 5);
  // A segment without length counts as its one point: 5 * 5 + 5 * 5 = 50.
  EXPECT_EQ(PointToLineFootSq({5, 5}, {}), 50);
  // The last argument is a direction, not a second point. (4, -3) is at right angles to (3, 4), so
  // the distance is the length of (3, 4).
  EXPECT_FLOAT_EQ(PointLineDistance({0, 0}, {3, 4}, {4, -3}), 5);
  EXPECT_GT(PointSideOfSegment({5, -1}, {{0, 0}, {10, 0}}), 0);
}

TEST(Quad, APointOnASharedEdgeBelongsToOneQuad) {
  const Quad left = Quad::FromRect({0, 0, 10, 10});
  // The edge at x = 10 is the right one of this quad and the left one of its neighbour; only the
  // first takes the point.
  EXPECT_TRUE(QuadContainsPoint(left, {10, 5}));
  EXPECT_FALSE(QuadContainsPoint(Quad::FromRect({10, 0, 20, 10}), {10, 5}));
  EXPECT_FALSE(QuadContainsPoint(left, {11, 5}));
}

TEST(Roots, OfQuadraticsAndWhatDegeneratesFromThem) {
  // Coefficients start with the constant one: (1, 2, 0) is 1 + 2x, with the root -0.5. A double
  // root is given once, and a constant has none.
  const auto solve = [](double c0, double c1, double c2) {
    const Roots roots = SolveQuadratic(c0, c1, c2);
    return std::vector(roots.begin(), roots.end());
  };
  EXPECT_THAT(solve(-1, 0, 1), ElementsAre(-1, 1));
  EXPECT_THAT(solve(1, 2, 1), ElementsAre(-1));
  EXPECT_THAT(solve(1, 2, 0), ElementsAre(-0.5));
  EXPECT_THAT(solve(1, 0, 1), ElementsAre());
  EXPECT_THAT(solve(1, 0, 0), ElementsAre());
}

TEST(Cubic, SubCurveRunsBetweenItsParameters) {
  // From 0.3 to 0.0 the piece runs backwards, and from 0.0 to 0.0 it shrinks to a point.
  for (const auto& [from, to] : {std::pair{0.2, 0.7}, {0.0, 0.4}, {0.3, 0.0}, {0.0, 0.0}}) {
    const Cubic piece = SubCurve(kLoop, from, to);
    for (const double t : {0.0, 0.3, 1.0}) {
      EXPECT_LT(Distance(At(piece, t), At(kLoop, std::lerp(from, to, t))), 1e-9) << from;
    }
  }
}

TEST(Cubic, LoopIsWhereItPassesTwice) {
  const CubicLoop loop = CubicSelfLoop(kLoop).value();
  // The curve is symmetrical about x = 5, so the two parameters add up to 1.
  EXPECT_NEAR(loop.s, 0.113, 1e-3);
  EXPECT_NEAR(loop.t, 0.887, 1e-3);
  EXPECT_FALSE(CubicSelfLoop(kArch));
}

TEST(Cubic, PiecesStayWithinTheirEndPoints) {
  for (CurvePiece& piece : BuildCurvePieces(kLoop)) {
    for (const CurveVertex& vertex : piece.Polyline()) {
      EXPECT_TRUE(piece.Bounds().Inflated(1e-9, 1e-9).Contains(vertex.point));
      // The parameter of a vertex refers to the whole curve, not to its piece.
      EXPECT_LT(Distance(vertex.point, At(kLoop, vertex.t)), 1e-9);
    }
  }
}

TEST(Cubic, IntersectionsLieOnBothCurves) {
  const Cubic bowl{{0, 45}, {30, -5}, {80, -5}, {100, 45}};
  const Vector<Intersection> hits = IntersectCubics(kArch, bowl);
  ASSERT_EQ(hits.size(), 2);
  for (const Intersection& hit : hits) {
    EXPECT_LT(Distance(hit.point, At(kArch, hit.onFirst)), 0.25);
    EXPECT_LT(Distance(hit.point, At(bowl, hit.onSecond)), 0.25);
  }
}

TEST(PathBounds, TakesInControlPointsAndRectangles) {
  EXPECT_EQ(PathBounds(Parse("10 20 30 -40 re")), (RectD{10, -20, 40, 20}));
  // The control point (9, -3) widens the bounds although the curve never gets there, and the
  // unknown operator is passed over.
  EXPECT_EQ(PathBounds(Parse("1 1 m ? 9 -3 2 2 v")), (RectD{1, -3, 9, 2}));
  EXPECT_EQ(PathBounds(Parse("5 7 m")), (RectD{5, 7, 5, 7}));
  // A line that lacks an operand empties the bounds of the whole path.
  EXPECT_EQ(PathBounds(Parse("5 7 m 1 l")), RectD{});
}

TEST(PathIterator, GivesLinesAndCurves) {
  using enum PathIterator::OpenSubpaths;
  EXPECT_EQ(Walk("1 1 m 2 2 l ? 1 2 3 4 re", Close), "[1122 2211] [1216 1646 4642 4212] ");
  EXPECT_EQ(Walk("1 1 m 2 2 3 3 v 4 4 5 5 y", Close), "[11112233 33445555 5511] ");
  EXPECT_EQ(Walk("1 1 m 2 2 l 3 3 m 4 4 l h", Leave), "[1122 [3344 4433] ");
  // Without a move the line starts at the origin and opens no subpath, so nothing closes it; the
  // incomplete line after it gives no segment.
  EXPECT_EQ(Walk("2 2 l 3 l", Close), "0022 ");
}

TEST(PathSelfIntersects, TellsPlainShapesFromTheRest) {
  // Touching at shared end points, repeated closing, moves that draw nothing and coordinates that
  // are not finite all leave a path plain.
  for (const char* plain : {
           "",
           "1 1 m 2 2 m",
           "0 0 m 10 0 l 5 9 l h",
           "0 0 m 10 0 l 5 9 l 0 0 l h h 7 7 m",
           "h 9 9 m 0 0 5 5 re h",
           "0 0 m 3 5 7 5 10 0 c",
           "10 0 m 10 5 5 10 0 10 c -5 10 -10 5 -10 0 c -10 -9 10 -9 10 0 c h",
           "0 0 m nan 0 l 5 inf l 1 1 l h",
           "0 0 m 3e30 5e30 7e30 5e30 1e31 0 c 7e30 -5e30 3e30 -5e30 0 0 c",
       }) {
    EXPECT_FALSE(PathSelfIntersects(Parse(plain))) << plain;
  }
  // Open subpaths are closed first: in the second path only the closing line from (10, 10) to (0,
  // 0) crosses another. Two drawn subpaths count even when they lie apart, and so do a cusp, as in
  // the sixth path, and a missing operand.
  for (const char* tangled : {
           "0 0 m 10 10 l 10 0 l 0 10 l h",
           "0 0 m 10 0 l 0 10 l 10 10 l",
           "0 0 5 5 re 9 9 5 5 re",
           "0 0 m 1 0 l 0 1 l 5 5 m 6 5 l 5 6 l",
           "0 0 m 20 10 -10 10 10 0 c",
           "0 0 m 10 10 0 10 10 0 c",
           "0 0 m 30 50 70 50 100 0 c 100 45 l 80 -5 30 -5 0 45 c",
           "0 0 m 1 l",
       }) {
    EXPECT_TRUE(PathSelfIntersects(Parse(tangled))) << tangled;
  }
}

TEST(PathSelfIntersects, CopesWithTheOutlineOfAMap) {
  // Comparing each side with each other one would take about five billion steps.
  constexpr int kCorners = 100'000;
  Path path;
  for (int i = 0; i < kCorners; ++i) {
    const double angle = 2 * std::numbers::pi * i / kCorners;
    path.ops.push_back(i == 0 ? PathOp::MoveTo : PathOp::LineTo);
    path.coordinates.push_back(1e5 * std::cos(angle));
    path.coordinates.push_back(1e5 * std::sin(angle));
  }
  EXPECT_FALSE(PathSelfIntersects(path));
  // Each corner has two coordinates, so this swaps corners 500 and 4500, and the sides that lead
  // to them now cut across the outline.
  std::swap_ranges(&path.coordinates[1000], &path.coordinates[1002], &path.coordinates[9000]);
  EXPECT_TRUE(PathSelfIntersects(path));
}

TEST(CountLineCrossings, CountsOnEachSideOfTheStart) {
  const Path square = Parse("0 0 m 10 0 l 10 10 l 0 10 l h");
  LineCrossings crossings;
  EXPECT_EQ(CountLineCrossings({{3, 5}, {4, 4}}, square, crossings), S_OK);
  // The line x + y = 8 meets the square ahead of the start at (8, 0), where the edge runs right,
  // and behind it at (0, 8), where the edge runs down. Hence the opposite signs.
  EXPECT_EQ(crossings, (LineCrossings{-1, 0, 1}));
  EXPECT_EQ(CountLineCrossings({{3, 5}, {3, 5}}, square, crossings), E_INVALIDARG);
  // A curve with no current point before it is an error here.
  EXPECT_EQ(CountLineCrossings({{3, 5}, {4, 4}}, Parse("1 1 2 2 v"), crossings), E_UNEXPECTED);
}

TEST(PointInPath, IsRightAlsoInLineWithACorner) {
  const Path frame = Parse("0 0 40 40 re 10 10 20 20 re");
  // The steps keep the points off all edges, while points such as (-15, -15) and (5, 5) lie on a
  // diagonal through corners. Both rectangles run the same way, so the inner one is a hole only
  // under the even-odd rule.
  for (int x = -15; x < 60; x += 10) {
    for (int y = -15; y < 60; y += 10) {
      const PointD point{1.0 * x, 1.0 * y};
      const bool inOuter = RectD{0, 0, 40, 40}.Contains(point);
      const bool inInner = RectD{10, 10, 30, 30}.Contains(point);
      EXPECT_EQ(PointInPath(point, frame, WindingRule::NonZero), inOuter) << x << ' ' << y;
      EXPECT_EQ(PointInPath(point, frame, WindingRule::EvenOdd), inOuter && !inInner);
    }
  }
}

}  // namespace
}  // namespace foliant
