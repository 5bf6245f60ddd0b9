#pragma once

#include <cstddef>
#include <span>

#include "geometry/cubic.h"
#include "geometry/segment.h"
#include "utility/memory/containers.h"

namespace foliant {

/// A vertex of the polyline that stands in for a curve, with its parameter on the curve.
struct CurveVertex {
  PointD point;
  double t = 0;
};

/// Appends the inner vertices of a polyline that stays within `flatness` of `piece`, which is the
/// stretch from `from` to `to` of its curve. There is at least one, and at most a few hundred.
void FlattenCurvePiece(const Cubic& piece, double from, double to, double flatness,
                       Vector<CurveVertex>& vertices);

/// A stretch of a curve that its end points bound.
class CurvePiece {
 public:
  CurvePiece(const Cubic& whole, double from, double to)
      : cubic_(SubCurve(whole, from, to)), from_(from), to_(to) {}

  RectD Bounds() const { return RectD::Around(cubic_.p0, cubic_.p3); }
  /// With both end points. It is computed when it is first asked for.
  std::span<const CurveVertex> Polyline();

 private:
  Cubic cubic_;
  double from_;
  double to_;
  Vector<CurveVertex> polyline_;
};

using CurvePieces = Vector<CurvePiece>;

CurvePieces BuildCurvePieces(const Cubic& cubic);

/// The search for intersections stops at the first one beyond this number.
inline constexpr size_t kMaxCurveIntersections = 8;

/// Where the polylines of two curves meet. One that falls on a vertex may be listed repeatedly.
Vector<Intersection> IntersectCurvePieces(CurvePieces& first, CurvePieces& second);
Vector<Intersection> IntersectCubics(const Cubic& first, const Cubic& second);

}  // namespace foliant
