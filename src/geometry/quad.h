#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

namespace foliant {

/// A quadrilateral whose edges run p0, p1, p2, p3, p0. Around text, the first edge runs along it.
struct Quad {
  PointF p0;
  PointF p1;
  PointF p2;
  PointF p3;

  /// The corners of a normalised box in page space, clockwise from the upper left one.
  static constexpr Quad FromRect(const RectF& box) {
    return {
        {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
  }

  constexpr RectF Bounds() const { return RectF::Around(p0, p1, p2, p3); }

  /// True when all four corners coincide.
  constexpr bool IsPoint() const { return p0 == p1 && p0 == p2 && p0 == p3; }

  friend constexpr bool operator==(const Quad&, const Quad&) = default;
};

/// By the even-odd rule. Of an upright box, the right edge and the edge with the smaller y count as
/// inside, so a point belongs to one of two quads that share an edge.
bool QuadContainsPoint(const Quad& quad, PointF point);

}  // namespace foliant
