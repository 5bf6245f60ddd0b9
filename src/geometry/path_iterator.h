#pragma once

#include <optional>
#include <variant>

#include "geometry/cubic.h"
#include "geometry/path.h"
#include "geometry/segment.h"

namespace foliant {

struct PathSegment {
  std::variant<SegmentD, Cubic> shape;
  bool startsSubpath = false;
  bool closesSubpath = false;
};

/// Walks a path as lines and curves. A path that does not begin with a move begins at (0, 0).
class PathIterator {
 public:
  /// Whether a subpath that was left open gets its closing line, as it does when it is filled.
  enum class OpenSubpaths { Close, Leave };

  explicit PathIterator(PathView path, OpenSubpaths openSubpaths = OpenSubpaths::Close)
      : rest_(path), closeOpen_(openSubpaths == OpenSubpaths::Close) {}

  /// Nothing at the end, and from a command on whose coordinates are missing.
  std::optional<PathSegment> Next();

 private:
  bool MustCloseFirst() const;
  /// Nothing for a command that draws nothing.
  std::optional<PathSegment> Follow(const PathCommand& command);
  void MoveTo(PointD point);
  PathSegment LineTo(PointD end);
  PathSegment CurveTo(PointD control1, PointD control2, PointD end);
  PathSegment Close();
  PathSegment NextRectangleEdge();

  PathView rest_;
  bool closeOpen_;
  bool subpathOpen_ = false;
  bool atSubpathStart_ = false;
  PointD subpathStart_;
  PointD current_;
  PointD farCorner_;  ///< Of the rectangle being walked.
  int rectangleEdgesLeft_ = 0;
};

}  // namespace foliant
