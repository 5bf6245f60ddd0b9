/*
 * Solves equations of first and second degree in closed form, taking a leading coefficient within
 * kGeometryEpsilon of zero as absent.
 */
#include "geometry/roots.h"

#include <algorithm>
#include <cmath>

#include "geometry/point.h"

namespace foliant {

std::optional<double> SolveLinear(double c0, double c1) {
  if (std::abs(c1) > kGeometryEpsilon) return -c0 / c1;
  return std::nullopt;
}

Roots SolveQuadratic(double c0, double c1, double c2) {
  Roots roots;
  const double discriminant = c1 * c1 - 4 * c0 * c2;
  // Tested before any division by c2. If c1 is negligible too, SolveLinear gives nothing and the
  // result stays empty.
  if (std::abs(c2) <= kGeometryEpsilon) {
    if (const std::optional<double> root = SolveLinear(c0, c1)) roots.Add(*root);
  } else if (discriminant > kGeometryEpsilon) {
    // For 2 - 3t + t² the discriminant is 1, which gives 1 and then 2. A negative c2 reverses that
    // order, so callers cannot count on ascending roots.
    roots.Add((-c1 - std::sqrt(discriminant)) / (2 * c2));
    roots.Add((-c1 + std::sqrt(discriminant)) / (2 * c2));
  } else if (discriminant > -kGeometryEpsilon) {
    roots.Add(-c1 / (2 * c2));
  }
  return roots;
}

Roots KeepInRange(const Roots& roots, double low, double high) {
  Roots kept;
  for (const double root : roots) {
    if (low <= root && root <= high) kept.Add(root);
  }
  return kept;
}

void SortAscending(std::span<double> values) { std::ranges::sort(values); }

}  // namespace foliant
