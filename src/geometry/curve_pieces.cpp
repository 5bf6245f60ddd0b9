/*
 * Finds where two cubics meet by cutting each into pieces that their end points bound and
 * comparing the polylines of those pairs whose boxes touch. A piece builds its polyline on first
 * use and keeps it for later pairs. Hits lie on the polylines, not on the exact curves, and their
 * parameters are interpolated between vertices.
 */
#include "geometry/curve_pieces.h"

#include <algorithm>
#include <cmath>

namespace foliant {
namespace {

constexpr double kFlatness = 0.125;
/// Enough for a curve that bulges by thousands of units; one of absurd size gets no more.
constexpr int kMaxHalvings = 8;
constexpr size_t kMaxHitsPerPiecePair = 2;

struct Flattener {
  void Flatten(const Cubic& piece, double from, double to, int halvingsLeft) const {
    const auto [left, right] = SplitCubic(piece, 0.5);
    const CurveVertex middle{left.p3, (from + to) / 2};
    // One probe at the middle stands for the whole piece. This relies on a piece that bends to one
    // side only: an S shape can cross its chord there and pass for flat.
    const bool bulges = halvingsLeft > 0 &&
                        PointToLineFootD(middle.point, {piece.p0, piece.p3}).Distance() > flatness;
    // Left half, middle, right half: this order keeps the parameters ascending. Eight halvings
    // give at most 2^9 - 1 = 511 vertices.
    if (bulges) Flatten(left, from, middle.t, halvingsLeft - 1);
    vertices.push_back(middle);
    if (bulges) Flatten(right, middle.t, to, halvingsLeft - 1);
  }

  double flatness;
  Vector<CurveVertex>& vertices;
};

void IntersectPolylines(std::span<const CurveVertex> first, std::span<const CurveVertex> second,
                        Vector<Intersection>& hits) {
  // A pair adds at most two hits, and the total stops at 9, one beyond the maximum, by which
  // callers can tell that the search was cut short.
  const size_t limit = std::min(hits.size() + kMaxHitsPerPiecePair, kMaxCurveIntersections + 1);
  for (size_t i = 1; i < first.size(); ++i) {
    const SegmentD a{first[i - 1].point, first[i].point};
    for (size_t k = 1; k < second.size(); ++k) {
      const SegmentD b{second[k - 1].point, second[k].point};
      if (!a.Bounds().Touches(b.Bounds())) continue;
      const std::optional<Intersection> hit = IntersectSegments(a, b);
      if (!hit) continue;
      // With vertices at 0.25 and 0.5, a hit halfway along the segment gets the parameter 0.375.
      hits.push_back({hit->point, std::lerp(first[i - 1].t, first[i].t, hit->onFirst),
                      std::lerp(second[k - 1].t, second[k].t, hit->onSecond)});
      if (hits.size() == limit) return;
    }
  }
}

}  // namespace

void FlattenCurvePiece(const Cubic& piece, double from, double to, double flatness,
                       Vector<CurveVertex>& vertices) {
  Flattener{flatness, vertices}.Flatten(piece, from, to, kMaxHalvings);
}

std::span<const CurveVertex> CurvePiece::Polyline() {
  if (polyline_.empty()) {
    polyline_.push_back({cubic_.p0, from_});
    FlattenCurvePiece(cubic_, from_, to_, kFlatness, polyline_);
    polyline_.push_back({cubic_.p3, to_});
  }
  return polyline_;
}

CurvePieces BuildCurvePieces(const Cubic& cubic) {
  CurvePieces pieces;
  double from = 0;
  for (const double to : FindCubicSplitParams(cubic)) {
    // Skips empty stretches: splits at 0, 0.5 and 0.5 give just 0 to 0.5 and, after the loop, 0.5
    // to 1.
    if (to != from) pieces.emplace_back(cubic, from, to);
    from = to;
  }
  if (from < 1) pieces.emplace_back(cubic, from, 1);
  return pieces;
}

Vector<Intersection> IntersectCurvePieces(CurvePieces& first, CurvePieces& second) {
  Vector<Intersection> hits;
  for (CurvePiece& a : first) {
    for (CurvePiece& b : second) {
      if (a.Bounds().Touches(b.Bounds())) IntersectPolylines(a.Polyline(), b.Polyline(), hits);
      if (hits.size() > kMaxCurveIntersections) return hits;
    }
  }
  return hits;
}

Vector<Intersection> IntersectCubics(const Cubic& first, const Cubic& second) {
  CurvePieces firstPieces = BuildCurvePieces(first);
  CurvePieces secondPieces = BuildCurvePieces(second);
  return IntersectCurvePieces(firstPieces, secondPieces);
}

}  // namespace foliant
