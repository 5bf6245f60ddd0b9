/*
 * Turns path commands into lines and curves, one for each call of Next. The current point, the
 * start of the subpath and the count of rectangle edges still due carry over between calls. A move
 * yields nothing, so the loop goes on to the next command.
 */
#include "geometry/path_iterator.h"

#include <utility>

namespace foliant {

std::optional<PathSegment> PathIterator::Next() {
  if (rectangleEdgesLeft_ > 0) return NextRectangleEdge();
  while (!MustCloseFirst()) {
    const std::optional<PathCommand> command = rest_.TakeCommand();
    if (!command) return std::nullopt;
    if (std::optional<PathSegment> segment = Follow(*command)) return segment;
  }
  return Close();
}

bool PathIterator::MustCloseFirst() const {
  // Looks at the next command without taking it, so it is still there after the closing line has
  // been returned. A move with nothing after it gets a closing line too, of zero length.
  return closeOpen_ && subpathOpen_ &&
         (rest_.ops.empty() || rest_.ops[0] == PathOp::MoveTo || rest_.ops[0] == PathOp::Rect);
}

std::optional<PathSegment> PathIterator::Follow(const PathCommand& command) {
  const auto point = [&](size_t index) { return command.PointAt(index); };
  switch (command.op) {
    case PathOp::Close: return Close();
    case PathOp::MoveTo: MoveTo(point(0)); break;
    case PathOp::LineTo: return LineTo(point(0));
    case PathOp::CurveTo: return CurveTo(point(0), point(1), point(2));
    case PathOp::CurveToV: return CurveTo(current_, point(0), point(1));
    case PathOp::CurveToY: return CurveTo(point(0), point(1), point(1));
    case PathOp::Rect:
      MoveTo(point(0));
      farCorner_ = point(0) + point(1);
      rectangleEdgesLeft_ = 4;
      return NextRectangleEdge();
  }
  return std::nullopt;
}

void PathIterator::MoveTo(PointD point) {
  subpathStart_ = current_ = point;
  subpathOpen_ = atSubpathStart_ = true;
}

PathSegment PathIterator::LineTo(PointD end) {
  // The exchange hands out the old point as the start while storing the new one, and clears the
  // flag so that only the first segment starts the subpath.
  return {SegmentD{std::exchange(current_, end), end}, std::exchange(atSubpathStart_, false)};
}

PathSegment PathIterator::CurveTo(PointD control1, PointD control2, PointD end) {
  return {Cubic{std::exchange(current_, end), control1, control2, end},
          std::exchange(atSubpathStart_, false)};
}

PathSegment PathIterator::Close() {
  // This also returns the current point to the start, from where any drawing after the close
  // continues.
  PathSegment line = LineTo(subpathStart_);
  line.closesSubpath = true;
  subpathOpen_ = false;
  return line;
}

PathSegment PathIterator::NextRectangleEdge() {
  // Corner (1, 2) with size (3, 4) gives lines to (1, 6), (4, 6), (4, 2) and back to (1, 2).
  switch (rectangleEdgesLeft_--) {
    case 4: return LineTo({subpathStart_.x, farCorner_.y});
    case 3: return LineTo(farCorner_);
    case 2: return LineTo({farCorner_.x, subpathStart_.y});
    default: return Close();
  }
}

}  // namespace foliant
