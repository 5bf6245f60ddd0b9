#include "standalone/pdf/path_rules.h"

#include <optional>
#include <utility>

#include "standalone/pdf/engine_geometry.h"

namespace foliant::standalone {
namespace {

/// In points. A filled rectangle up to this thick is a line.
constexpr double kMaxRuleThickness = 3;
/// In points. Corners closer than this are one.
constexpr double kTolerance = 0.05;
constexpr size_t kRectangleCorners = 4;
/// More rectangles in one path are rarely a cover, and cost a test of each against each.
constexpr size_t kMostFilledRectangles = 16;

struct Subpath {
  std::vector<PointD> points;
  bool closed = false;
  bool curved = false;
};

std::vector<Subpath> SplitIntoSubpaths(PathView path, const Matrix& matrix) {
  std::vector<Subpath> subpaths;
  while (const auto command = path.TakeCommand()) {
    if (command->op == PathOp::Rect) {
      const PointD from = command->PointAt(0);
      const PointD to = from + command->PointAt(1);
      subpaths.push_back({{matrix.Map(from), matrix.Map(PointD{to.x, from.y}), matrix.Map(to),
                           matrix.Map(PointD{from.x, to.y})},
                          true});
      continue;
    }
    if (command->op == PathOp::MoveTo || subpaths.empty()) subpaths.emplace_back();
    Subpath& subpath = subpaths.back();
    if (command->op == PathOp::Close) {
      subpath.closed = true;
    } else if (command->PointCount() == 1) {
      subpath.points.push_back(matrix.Map(command->PointAt(0)));
    } else {
      subpath.curved = true;
    }
  }
  for (Subpath& subpath : subpaths) {
    std::vector<PointD>& points = subpath.points;
    if (points.size() > 2 && Distance(points.front(), points.back()) < kTolerance) {
      points.pop_back();
      subpath.closed = true;
    }
  }
  return subpaths;
}

/// Its diagonals halve each other and are equally long.
bool IsRectangle(std::span<const PointD> p) {
  return p.size() == kRectangleCorners && Distance(p[0] + p[2], p[1] + p[3]) < kTolerance &&
         std::abs(Distance(p[0], p[2]) - Distance(p[1], p[3])) < kTolerance;
}

/// The middle line of a thin rectangle.
std::optional<InputRule> AsBar(std::span<const PointD> p, double penWidth, ColorRef color) {
  const size_t first = Distance(p[0], p[1]) >= Distance(p[1], p[2]) ? 0 : 1;
  const PointD across = p[first + 2] - p[first + 1];
  const double thickness = Distance(PointD{}, across) + penWidth;
  if (thickness > kMaxRuleThickness) return std::nullopt;
  return InputRule{p[first] + across * 0.5, p[first + 1] + across * 0.5,
                   static_cast<float>(thickness), color};
}

void AppendSides(std::span<const PointD> points, bool closed, double thickness, ColorRef color,
                 std::vector<InputRule>& rules) {
  const size_t ends = points.size() + (closed && points.size() > 2 ? 1 : 0);
  for (size_t i = 1; i < ends; ++i) {
    rules.push_back(
        {points[i - 1], points[i % points.size()], static_cast<float>(thickness), color});
  }
}

/// The part of a convex shape, or of a straight line when it is not `closed`, that lies in `box`,
/// the border included.
std::vector<PointD> CutToBox(std::vector<PointD> points, bool closed, const RectD& box) {
  // Each edge of the box keeps the points that lie on its inner side, where `depth` is not below 0.
  const auto cut = [&](const auto& depth) {
    std::vector<PointD> kept;
    for (size_t i = 0; i < points.size(); ++i) {
      const PointD from = points[i];
      if (depth(from) >= 0) kept.push_back(from);
      if (!closed && i + 1 == points.size()) break;
      const PointD to = points[(i + 1) % points.size()];
      if ((depth(from) < 0) != (depth(to) < 0)) {
        kept.push_back(from + (to - from) * (depth(from) / (depth(from) - depth(to))));
      }
    }
    points = std::move(kept);
  };
  cut([&](PointD point) { return point.x - box.left; });
  cut([&](PointD point) { return box.right - point.x; });
  cut([&](PointD point) { return point.y - box.top; });
  cut([&](PointD point) { return box.bottom - point.y; });
  return points;
}

/// Rectangles that overlap would leave a hole where the fill rule is even-odd, or where they wind
/// against each other.
bool AreApart(std::span<const RectD> boxes) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (!boxes[i].Intersection(boxes[j]).IsEmpty()) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<RectD> FilledRectangles(const Item& item, const Matrix& matrix) {
  if (!(item.paintFlags & paint::kFilled) || !item.path) return {};
  const RectD visible = matrix.MapBoundsD(item.bounds);
  std::vector<RectD> boxes;
  for (const Subpath& subpath :
       SplitIntoSubpaths(ToPath(item.path.Get()), item.matrix.Concat(matrix))) {
    const std::vector<PointD>& p = subpath.points;
    if (subpath.curved || !IsRectangle(p) || boxes.size() == kMostFilledRectangles) return {};
    const bool upright =
        (std::abs(p[0].x - p[1].x) < kTolerance && std::abs(p[1].y - p[2].y) < kTolerance) ||
        (std::abs(p[0].y - p[1].y) < kTolerance && std::abs(p[1].x - p[2].x) < kTolerance);
    if (!upright) return {};
    const RectD box{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                    std::max(p[0].y, p[2].y)};
    boxes.push_back(box.Intersection(visible));
  }
  return AreApart(boxes) ? boxes : std::vector<RectD>();
}

void AppendRules(const Item& item, std::span<const uint32_t> path, const Matrix& matrix,
                 std::vector<InputRule>& rules) {
  const bool stroked = item.paintFlags & paint::kStroked && item.stroke.alpha > 0;
  const bool filled = item.paintFlags & paint::kFilled && item.fill.alpha > 0;
  if (!stroked && !filled) return;
  const Matrix toTarget = item.matrix.Concat(matrix);
  constexpr double kThinnestPen = 0.1;
  const double penWidth =
      stroked ? std::max(std::abs(item.pen->linewidth) * Expansion(toTarget), kThinnestPen) : 0;
  const ColorRef color = (stroked ? item.stroke : item.fill).color;

  // A clip may show only a little of a large shape, such as the white ground of a figure: what
  // does not show parts no text, and a filled area that shows ends where the clips end.
  const RectD visible = matrix.MapBoundsD(item.bounds);
  std::vector<InputRule> drawn;
  const std::vector<Subpath> subpaths = SplitIntoSubpaths(ToPath(item.path.Get()), toTarget);
  for (const Subpath& subpath : subpaths) {
    if (subpath.curved) continue;
    const bool isRectangle = (filled || subpath.closed) && IsRectangle(subpath.points);
    if (auto bar = isRectangle ? AsBar(subpath.points, penWidth, color) : std::nullopt) {
      drawn.push_back(std::move(*bar));
    } else if (filled && isRectangle) {
      AppendSides(CutToBox(subpath.points, true, visible), true, penWidth, color, drawn);
    } else if (stroked || isRectangle) {
      AppendSides(subpath.points, subpath.closed || isRectangle, penWidth, color, drawn);
    }
  }
  const bool isOneLine = subpaths.size() == 1 && drawn.size() == 1;
  if (isOneLine) drawn.back().path.assign(path.begin(), path.end());

  // A stroke shows while its middle lies within half a pen of what the clips leave.
  const double reach = kTolerance + penWidth / 2;
  for (InputRule& rule : drawn) {
    const std::vector<PointD> part =
        CutToBox({rule.from, rule.to}, false, visible.Inflated(reach, reach));
    if (part.size() < 2) continue;
    rule.from = part.front();
    rule.to = part.back();
    rules.push_back(std::move(rule));
  }
}

}  // namespace foliant::standalone
