/*
 * Turns the engine's paths into the library's own and quads into engine paths, and estimates how
 * far a stroke spreads beyond its path. Reading a path goes through a walker whose callbacks
 * append to a Path, and the stroke estimate reads the path the same way to look for corners.
 */
#include "standalone/pdf/engine_geometry.h"

#include <algorithm>
#include <numbers>

namespace foliant::standalone {
namespace {

/// In points: the room given to a line of width 0.
constexpr double kHairlineWidth = 0.25;
/// In line widths. Corners sharper than about 30 degrees are rare, and lose only their tip.
constexpr double kLongestMiter = 4;

// The walker's callback for one kind of step. `coordinates` is a flat list with no separators, so
// a reader must take as many numbers as each op has: two for MoveTo, six for CurveTo, none for
// Close.
template <PathOp op, typename... Coordinates>
void Append(fz_context* /*context*/, void* target, Coordinates... coordinates) {
  auto& path = *static_cast<Path*>(target);
  path.ops.push_back(op);
  (path.coordinates.push_back(coordinates), ...);
}

// The engine gives two corners, but a Rect op stores origin and size: (10, 20) to (30, 50) becomes
// 10, 20, 20, 30.
void AppendRect(fz_context* context, void* path, float x0, float y0, float x1, float y1) {
  Append<PathOp::Rect, double, double, double, double>(context, path, x0, y0, double{x1} - x0,
                                                       double{y1} - y0);
}

// Two drawing steps in a row share a corner, so MoveTo, LineTo, LineTo has one, while a single
// ruling or a Rect has none.
bool HasFreeCorner(const Path& path) {
  const auto isSegment = [](PathOp op) { return op != PathOp::MoveTo && op != PathOp::Rect; };
  const auto joined = [&](PathOp a, PathOp b) { return isSegment(a) && isSegment(b); };
  return std::ranges::adjacent_find(path.ops, joined) != path.ops.end();
}

}  // namespace

Path ToPath(const fz_path* path) {
  static constexpr fz_path_walker kWalker{.moveto = Append<PathOp::MoveTo>,
                                          .lineto = Append<PathOp::LineTo>,
                                          .curveto = Append<PathOp::CurveTo>,
                                          .closepath = Append<PathOp::Close>,
                                          .rectto = AppendRect};
  // A null path gives an empty Path.
  Path result;
  if (path) Call(fz_walk_path, path, &kWalker, &result);
  return result;
}

PathRef PathOfQuads(std::span<const Quad> quads) {
  // Owned from the start, so the path is dropped if a later call throws.
  PathRef path(Call(fz_new_path));
  for (const Quad& quad : quads) {
    Call(fz_moveto, path.Get(), quad.p0.x, quad.p0.y);
    for (const PointF to : {quad.p1, quad.p2, quad.p3}) Call(fz_lineto, path.Get(), to.x, to.y);
    Call(fz_closepath, path.Get());
  }
  return path;
}

// With width 2 and a matrix that scales by 3, the pen is 6 wide: butt caps reach 3, and a free
// corner with miter limit 10, cut to 4, reaches 6 * 4 / 2 = 12.
double StrokeReach(const fz_path* path, const fz_stroke_state& pen, const fz_matrix& matrix) {
  const double width = std::abs(pen.linewidth) * fz_matrix_max_expansion(matrix);
  double widths = pen.start_cap == FZ_LINECAP_SQUARE ? std::numbers::sqrt2 : 1;
  if (pen.linejoin == FZ_LINEJOIN_MITER && HasFreeCorner(ToPath(path))) {
    // The lower bound keeps a small miter limit from shrinking the reach below what the caps need.
    widths = std::clamp<double>(pen.miterlimit, widths, kLongestMiter);
  }
  return std::max(width * widths, kHairlineWidth) / 2;
}

}  // namespace foliant::standalone
