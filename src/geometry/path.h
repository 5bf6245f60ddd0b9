#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "utility/memory/containers.h"

namespace foliant {

/// A command of a vector path. Any other code takes no coordinates and is skipped.
enum class PathOp : int32_t {
  Close = 0,
  MoveTo = 1,    ///< The point.
  LineTo = 2,    ///< The end point.
  CurveTo = 3,   ///< Both control points and the end point.
  CurveToV = 4,  ///< The second control point and the end point; the first is the current point.
  CurveToY = 5,  ///< The first control point and the end point, which is the second too.
  Rect = 6,      ///< A corner, then the width and the height.
};

constexpr size_t CoordinateCount(PathOp op) {
  switch (op) {
    case PathOp::MoveTo:
    case PathOp::LineTo: return 2;
    case PathOp::CurveTo: return 6;
    case PathOp::CurveToV:
    case PathOp::CurveToY:
    case PathOp::Rect: return 4;
    default: return 0;
  }
}

/// One command with exactly the coordinates that it takes.
struct PathCommand {
  PathOp op = PathOp::Close;
  std::span<const double> coordinates;

  size_t PointCount() const { return coordinates.size() / 2; }
  PointD PointAt(size_t index) const {
    return {coordinates[2 * index], coordinates[2 * index + 1]};
  }
};

/// A path held elsewhere: its commands, and the coordinates that they take in order.
struct PathView {
  std::span<const PathOp> ops;
  std::span<const double> coordinates;

  /// False when the commands ask for more coordinates than there are. Such a path is given up.
  bool IsComplete() const;

  /// Removes the first command and returns it. Nothing at the end, or when its coordinates are
  /// missing: `while (const auto command = path.TakeCommand())` never reads past them.
  std::optional<PathCommand> TakeCommand();
};

/// A path that owns its arrays.
struct Path {
  Vector<PathOp> ops;
  Vector<double> coordinates;

  operator PathView() const { return {ops, coordinates}; }
};

/// The normalised box around all points of the path, control points included. The zero box for a
/// path that has no points or is not complete.
RectD PathBounds(PathView path);

/// Moves every point of a complete path by `offset`; the size of a rectangle stays as it is.
void MovePath(Path& path, PointD offset);

}  // namespace foliant
