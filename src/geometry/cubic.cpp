/*
 * Splits cubic Bézier curves, cuts pieces out of them, and finds the parameters where they turn,
 * inflect or cross themselves. The searches work on differences of the control points, which
 * reduce each question to quadratics or simple equations in t.
 */
#include "geometry/cubic.h"

#include <cmath>

#include "geometry/segment.h"

namespace foliant {
namespace {

/// The curve as p0 + 3·first·t + 3·second·t² + third·t³.
struct Differences {
  PointD first;
  PointD second;
  PointD third;
};

Differences DifferencesOf(const Cubic& cubic) {
  const auto& [p0, p1, p2, p3] = cubic;
  return {p1 - p0, p2 - p1 * 2 + p0, p3 - p2 * 3 + p1 * 3 - p0};
}

bool IsZero(double value) { return std::abs(value) <= kGeometryEpsilon; }

}  // namespace

CubicHalves SplitCubic(const Cubic& cubic, double t) {
  const PointD p01 = Interpolate(cubic.p0, cubic.p1, t);
  const PointD p12 = Interpolate(cubic.p1, cubic.p2, t);
  const PointD p23 = Interpolate(cubic.p2, cubic.p3, t);
  const PointD p012 = Interpolate(p01, p12, t);
  const PointD p123 = Interpolate(p12, p23, t);
  const PointD p0123 = Interpolate(p012, p123, t);
  return {{cubic.p0, p01, p012, p0123}, {p0123, p123, p23, cubic.p3}};
}

Cubic SubCurve(const Cubic& cubic, double from, double to) {
  // From 0.25 to 0.75, the left part up to 0.75 is split again at 0.25 / 0.75 = 1/3, because its
  // own parameter runs from 0 to 1.
  if (!IsZero(to)) return SplitCubic(SplitCubic(cubic, to).left, from / to).right;
  // With `to` at zero that division is impossible, so the piece from 0 to `from` is taken and
  // reversed.
  return SplitCubic(cubic, IsZero(from) ? 0 : from).left.Reversed();
}

Roots FindCubicSplitParams(const Cubic& cubic) {
  const auto [a, b, c] = DifferencesOf(cubic);
  // Coefficients run from the constant up: a third of the derivative is a + 2bt + ct².
  const Roots xTurns = SolveQuadratic(a.x, 2 * b.x, c.x);
  const Roots yTurns = SolveQuadratic(a.y, 2 * b.y, c.y);
  // The cross product of the first and second derivatives is zero at an inflection.
  const Roots inflections = SolveQuadratic(Cross(a, b), Cross(a, c), Cross(b, c));

  Roots parameters;
  for (const Roots& roots : {xTurns, yTurns, inflections}) {
    for (const double root : KeepInRange(roots, 0, 1)) parameters.Add(root);
  }
  SortAscending(parameters);
  return parameters;
}

// Equal points at s and t give two equations, for s + t and for (t - s)².
std::optional<CubicLoop> UnboundedCubicLoop(const Cubic& cubic) {
  const auto [first, second, third] = DifferencesOf(cubic);
  const double determinant = Cross(third, second);
  // Parallel `second` and `third`, or a zero `third`, leave the sum undetermined.
  if (IsZero(determinant)) return std::nullopt;

  const double sum = Cross(first, third) / determinant;
  // Differences (2, 1), (-5, -1) and (10, 0) give a sum of 1 and here 3.6 - 3 = 0.6, so s and t
  // are about 0.11 and 0.89.
  const double squaredGap = -12 * Cross(first, second) / determinant - 3 * sum * sum;
  if (squaredGap < -kGeometryEpsilon) return std::nullopt;

  // A zero gap is a cusp, where s and t coincide; tiny negatives from rounding count as zero and
  // never reach the root.
  const double gap = IsZero(squaredGap) ? 0 : std::sqrt(squaredGap);
  return CubicLoop{(sum - gap) / 2, (sum + gap) / 2};
}

std::optional<CubicLoop> CubicSelfLoop(const Cubic& cubic) {
  const std::optional<CubicLoop> loop = UnboundedCubicLoop(cubic);
  if (loop && IsWithinEnds(loop->s) && IsWithinEnds(loop->t)) return loop;
  return std::nullopt;
}

}  // namespace foliant
