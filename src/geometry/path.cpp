/*
 * Walks the commands in step with the flat array of coordinates that they use up, to check,
 * measure or shift a path. Bounds and shift test completeness first, so a broken path yields the
 * zero box or stays untouched.
 */
#include "geometry/path.h"

namespace foliant {

bool PathView::IsComplete() const {
  size_t needed = 0;
  for (const PathOp op : ops) needed += CoordinateCount(op);
  return needed <= coordinates.size();
}

std::optional<PathCommand> PathView::TakeCommand() {
  if (ops.empty()) return std::nullopt;
  const size_t count = CoordinateCount(ops.front());
  if (count > coordinates.size()) return std::nullopt;

  const PathCommand command{ops.front(), coordinates.first(count)};
  ops = ops.subspan(1);
  coordinates = coordinates.subspan(count);
  return command;
}

RectD PathBounds(PathView path) {
  if (path.ops.empty() || path.coordinates.size() < 2 || !path.IsComplete()) return {};

  // Starts from the first point, as a zero box would pull the origin into the bounds.
  RectD bounds = RectD::Around({path.coordinates[0], path.coordinates[1]});
  while (const std::optional<PathCommand> command = path.TakeCommand()) {
    if (command->op == PathOp::Rect) {
      const PointD corner = command->PointAt(0);
      // The second pair is a size, so it is added to the corner; a negative one works too.
      bounds = bounds.Including(corner).Including(corner + command->PointAt(1));
      continue;
    }
    for (size_t i = 0; i < command->PointCount(); ++i) {
      bounds = bounds.Including(command->PointAt(i));
    }
  }
  return bounds;
}

void MovePath(Path& path, PointD offset) {
  if (!PathView(path).IsComplete()) return;
  double* coordinates = path.coordinates.data();
  for (const PathOp op : path.ops) {
    // Only the corner of a rectangle moves, but the pointer below still steps over all four of its
    // numbers.
    const size_t count = op == PathOp::Rect ? 2 : CoordinateCount(op);
    for (size_t i = 0; i < count; i += 2) {
      coordinates[i] += offset.x;
      coordinates[i + 1] += offset.y;
    }
    coordinates += CoordinateCount(op);
  }
}

}  // namespace foliant
