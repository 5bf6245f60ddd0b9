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

  RectD bounds = RectD::Around({path.coordinates[0], path.coordinates[1]});
  while (const std::optional<PathCommand> command = path.TakeCommand()) {
    if (command->op == PathOp::Rect) {
      const PointD corner = command->PointAt(0);
      bounds = bounds.Including(corner).Including(corner + command->PointAt(1));
      continue;
    }
    for (size_t i = 0; i < command->PointCount(); ++i) {
      bounds = bounds.Including(command->PointAt(i));
    }
  }
  return bounds;
}

}  // namespace foliant
