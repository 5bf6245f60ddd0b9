#pragma once

#include <optional>

#include "geometry/point.h"
#include "geometry/rect.h"

namespace foliant {

/// The straight way from `start` to `end`. A parameter is 0 at the start and 1 at the end.
template <std::floating_point T>
struct Segment {
  Point<T> start;
  Point<T> end;

  constexpr Point<T> Direction() const { return end - start; }
  constexpr Rect<T> Bounds() const { return Rect<T>::Around(start, end); }

  friend constexpr bool operator==(const Segment&, const Segment&) = default;
};

using SegmentF = Segment<float>;
using SegmentD = Segment<double>;

/// Whether the parameter `t` lies on its segment or curve, both ends included.
constexpr bool IsWithinEnds(double t) {
  return t >= -kGeometryEpsilon && t <= 1 + kGeometryEpsilon;
}

/// The diagonal of the segment's box along which x and y both grow.
constexpr SegmentD NormalizeSegmentD(const SegmentD& segment) {
  const RectD box = segment.Bounds();
  return {{box.left, box.top}, {box.right, box.bottom}};
}

/// Positive when the point lies to the right of the segment's direction, with y upward; negative
/// to its left; 0 on its line.
constexpr double PointSideOfSegment(PointD point, const SegmentD& segment) {
  return Cross(point - segment.start, segment.Direction());
}

/// Where the perpendicular from a point meets the endless line through a segment.
template <std::floating_point T>
struct LineFoot {
  Point<T> point;
  double t = 0;  ///< Outside [0, 1] when the foot lies beyond the segment.
  double squaredDistance = 0;

  double Distance() const { return std::sqrt(squaredDistance); }
};

/// The foot on a segment without length is its start.
LineFoot<float> PointToLineFoot(PointF point, const SegmentF& segment);
LineFoot<double> PointToLineFootD(PointD point, const SegmentD& segment);

/// The squared distance alone.
double PointToLineFootSq(PointF point, const SegmentF& segment);
double PointToLineFootSqD(PointD point, const SegmentD& segment);

/// The distance of `point` from the line through `a` and `b`; from `b` when the two are equal.
float PointLineDistance(PointF a, PointF b, PointF point);

/// A point that two segments or curves share, with its parameter on each.
struct Intersection {
  PointD point;
  double onFirst = 0;
  double onSecond = 0;
};

/// Where the endless lines through the segments meet; nothing when they are parallel.
std::optional<Intersection> IntersectLines(const SegmentD& first, const SegmentD& second);

/// As IntersectLines, within both segments, their ends included.
std::optional<Intersection> IntersectSegments(const SegmentD& first, const SegmentD& second);

}  // namespace foliant
