#include "geometry/path_crossings.h"

#include <algorithm>
#include <cmath>

#include "geometry/curve_pieces.h"
#include "geometry/path_iterator.h"

namespace foliant {
namespace {

/// Whether the command ends a subpath or begins one.
bool IsSubpathBoundary(PathOp op) {
  return op == PathOp::Close || op == PathOp::MoveTo || op == PathOp::Rect;
}

bool EndsIdly(std::span<const PathOp> ops) {
  return ops.back() == PathOp::MoveTo ||
         (ops.back() == PathOp::Close && ops.size() > 1 && IsSubpathBoundary(ops[ops.size() - 2]));
}

bool StartsIdly(std::span<const PathOp> ops) {
  return ops[0] == PathOp::Close ||
         (ops[0] == PathOp::MoveTo && ops.size() > 1 && IsSubpathBoundary(ops[1]));
}

/// Without the commands at either end that draw nothing. The path must be complete.
PathView Trimmed(PathView path) {
  while (!path.ops.empty() && EndsIdly(path.ops)) path.ops = path.ops.first(path.ops.size() - 1);
  while (!path.ops.empty() && StartsIdly(path.ops)) path.TakeCommand();
  return path;
}

/// A segment owns its start but not its end, so two that follow each other do not cross.
bool IsOwned(double t) { return t >= -kGeometryEpsilon && t < 1 - kGeometryEpsilon; }

bool IsCrossing(const Intersection& hit) { return IsOwned(hit.onFirst) && IsOwned(hit.onSecond); }

bool Loops(const Cubic& cubic) {
  const std::optional<CubicLoop> loop = CubicSelfLoop(cubic);
  return loop && IsOwned(loop->s) && IsOwned(loop->t);
}

bool CrossEachOther(const SegmentD& first, const SegmentD& second) {
  const std::optional<Intersection> hit = IntersectLines(first, second);
  return hit && IsCrossing(*hit);
}

bool CrossEachOther(CurvePieces& first, CurvePieces& second) {
  const Vector<Intersection> hits = IntersectCurvePieces(first, second);
  return hits.size() > kMaxCurveIntersections || std::ranges::any_of(hits, IsCrossing);
}

/// Lines, or curves, of which any two may cross.
template <typename Shape>
class CrossingSearch {
 public:
  void Add(Shape shape, const RectD& bounds) {
    // A parameter may lie a little beyond the end, and what is not finite crosses nothing.
    const double slack = (bounds.Width() + bounds.Height()) * kGeometryEpsilon;
    if (std::isfinite(slack)) items_.push_back({std::move(shape), bounds.Inflated(slack, slack)});
  }

  /// Sweeps from left to right, so that only neighbours are compared.
  bool FindsCrossing() {
    std::ranges::sort(items_, {}, [](const Item& item) { return item.box.left; });
    for (auto a = items_.begin(); a != items_.end(); ++a) {
      for (auto b = a + 1; b != items_.end() && b->box.left <= a->box.right; ++b) {
        if (a->box.Touches(b->box) && CrossEachOther(a->shape, b->shape)) return true;
      }
    }
    return false;
  }

 private:
  struct Item {
    Shape shape;
    RectD box;
  };

  Vector<Item> items_;
};

}  // namespace

bool PathSelfIntersects(PathView path) {
  if (!path.IsComplete()) return true;
  path = Trimmed(path);
  if (path.ops.empty()) return false;
  if (path.ops[0] == PathOp::Rect) return path.ops.size() > 1;

  CrossingSearch<SegmentD> lines;
  CrossingSearch<CurvePieces> curves;
  int subpaths = 0;
  PathIterator segments(path);
  while (const std::optional<PathSegment> segment = segments.Next()) {
    if (segment->startsSubpath && ++subpaths > 1) return true;
    if (const auto* line = std::get_if<SegmentD>(&segment->shape)) {
      lines.Add(*line, line->Bounds());
    } else {
      const auto& curve = std::get<Cubic>(segment->shape);
      if (Loops(curve)) return true;
      curves.Add(BuildCurvePieces(curve), curve.Bounds());
    }
  }
  return lines.FindsCrossing() || curves.FindsCrossing();
}

HRESULT CountLineCrossings(const SegmentD& line, PathView path, LineCrossings& crossings) {
  if (line.start == line.end) return E_INVALIDARG;

  PathIterator segments(path);
  while (const std::optional<PathSegment> segment = segments.Next()) {
    const auto* edge = std::get_if<SegmentD>(&segment->shape);
    if (!edge) return E_UNEXPECTED;

    // A corner on the line counts as lying to its left, for both of its edges.
    const bool startsRight = PointSideOfSegment(edge->start, line) > 0;
    const bool endsRight = PointSideOfSegment(edge->end, line) > 0;
    if (startsRight == endsRight) continue;

    const int direction = startsRight ? 1 : -1;
    const double lead = direction * Cross(edge->start - line.start, edge->Direction());
    (lead < 0 ? crossings.behind : lead > 0 ? crossings.ahead : crossings.atStart) += direction;
  }
  return S_OK;
}

bool PointInPath(PointD point, PathView path, WindingRule rule) {
  LineCrossings crossings;
  if (Failed(CountLineCrossings({point, point + PointD{1, -1}}, path, crossings))) return false;
  return rule == WindingRule::NonZero ? crossings.ahead != 0 : crossings.ahead % 2 != 0;
}

}  // namespace foliant
