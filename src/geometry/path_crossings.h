#pragma once

#include "geometry/path.h"
#include "geometry/segment.h"
#include "platform/result.h"

namespace foliant {

/// False for a path that fills as one plain shape. True when it has several subpaths, is not
/// complete, or has a line that crosses a line or a curve that crosses a curve or itself. Lines are
/// not tested against curves.
bool PathSelfIntersects(PathView path);

/// How often a path crosses an endless line: +1 from its right to its left, -1 the other way.
struct LineCrossings {
  int behind = 0;  ///< Before the start of the segment that gives the line.
  int atStart = 0;
  int ahead = 0;

  friend bool operator==(const LineCrossings&, const LineCrossings&) = default;
};

/// Adds to `crossings`. A corner that only touches the line counts for nothing. E_INVALIDARG when
/// `line` has no length, E_UNEXPECTED when the path has a curve.
HRESULT CountLineCrossings(const SegmentD& line, PathView path, LineCrossings& crossings);

enum class WindingRule { EvenOdd, NonZero };

/// No point is inside a path that has a curve.
bool PointInPath(PointD point, PathView path, WindingRule rule);

}  // namespace foliant
