/*
 * Projects points onto lines and intersects lines, working with parameters along the segments. The
 * four foot functions share FindFoot, which computes in double whatever the coordinate type.
 * IntersectSegments takes the result of IntersectLines and rejects it when either parameter lies
 * past an end.
 */
#include "geometry/segment.h"

#include <cmath>

namespace foliant {
namespace {

template <typename T>
PointD Step(Point<T> from, Point<T> to) {
  return (to - from).template As<double>();
}

template <typename T>
LineFoot<T> FindFoot(Point<T> point, const Segment<T>& segment) {
  // Stands as the answer, with t at 0, when the segment is too short to divide by its squared
  // length.
  LineFoot<T> foot{.point = segment.start};
  const PointD direction = Step(segment.start, segment.end);
  if (const double squaredLength = Dot(direction, direction); squaredLength > kGeometryEpsilon) {
    const PointD start = segment.start.template As<double>();
    // Not clamped. From (0, 0) to (4, 0), the point (1, 3) gives 4 / 16 = 0.25, so the foot is (1,
    // 0) and the squared distance 9.
    foot.t = Dot(Step(segment.start, point), direction) / squaredLength;
    foot.point = (start + direction * foot.t).template As<T>();
  }
  // Measured from the foot after its conversion to T, so the distance agrees with the point
  // returned.
  const PointD offset = Step(foot.point, point);
  foot.squaredDistance = Dot(offset, offset);
  return foot;
}

}  // namespace

LineFoot<float> PointToLineFoot(PointF point, const SegmentF& segment) {
  return FindFoot(point, segment);
}

LineFoot<double> PointToLineFootD(PointD point, const SegmentD& segment) {
  return FindFoot(point, segment);
}

double PointToLineFootSq(PointF point, const SegmentF& segment) {
  return FindFoot(point, segment).squaredDistance;
}

double PointToLineFootSqD(PointD point, const SegmentD& segment) {
  return FindFoot(point, segment).squaredDistance;
}

float PointLineDistance(PointF a, PointF b, PointF point) {
  if (a == b) return Distance(b, point);
  if (a.y == b.y) return std::abs(point.y - b.y);
  if (a.x == b.x) return std::abs(point.x - b.x);
  // The cross product is the area of a parallelogram on a-b, and dividing by that base leaves its
  // height. For (0, 0), (3, 4) and the point (3, 0) this is 12 / 5 = 2.4.
  return std::abs(Cross(b - a, point - a)) / Distance(a, b);
}

std::optional<Intersection> IntersectLines(const SegmentD& first, const SegmentD& second) {
  const double determinant = Cross(first.Direction(), second.Direction());
  // The determinant shrinks with the lengths as well as the angle, so a segment without length
  // also ends here.
  if (std::abs(determinant) <= kGeometryEpsilon) return std::nullopt;

  const PointD offset = second.start - first.start;
  // Crossing the equation of the two lines with one direction cancels that line's unknown, which
  // leaves the other parameter.
  const double onFirst = Cross(offset, second.Direction()) / determinant;
  const double onSecond = Cross(offset, first.Direction()) / determinant;
  return Intersection{Interpolate(first.start, first.end, onFirst), onFirst, onSecond};
}

std::optional<Intersection> IntersectSegments(const SegmentD& first, const SegmentD& second) {
  const std::optional<Intersection> hit = IntersectLines(first, second);
  if (hit && IsWithinEnds(hit->onFirst) && IsWithinEnds(hit->onSecond)) return hit;
  return std::nullopt;
}

}  // namespace foliant
