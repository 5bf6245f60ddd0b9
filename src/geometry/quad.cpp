/*
 * Counts the edges that a ray from the point towards smaller x crosses; an odd count means inside.
 */
#include "geometry/quad.h"

namespace foliant {
namespace {

bool PassesLeftOf(PointF from, PointF to, PointF point) {
  // Half-open, so a corner shared by two rising edges counts once, and a level edge never reaches
  // the division.
  const bool spansY =
      (from.y <= point.y && point.y < to.y) || (to.y <= point.y && point.y < from.y);
  return spansY && point.x > from.x + (point.y - from.y) * (to.x - from.x) / (to.y - from.y);
}

}  // namespace

bool QuadContainsPoint(const Quad& quad, PointF point) {
  const int crossings =
      PassesLeftOf(quad.p0, quad.p3, point) + PassesLeftOf(quad.p1, quad.p0, point) +
      PassesLeftOf(quad.p2, quad.p1, point) + PassesLeftOf(quad.p3, quad.p2, point);
  return crossings % 2 != 0;
}

}  // namespace foliant
