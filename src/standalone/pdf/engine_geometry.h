#pragma once

// The engine's geometry as ours, and back.

#include <cmath>

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

constexpr Matrix ToMatrix(const fz_matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
constexpr RectD ToRect(const fz_rect& box) { return {box.x0, box.y0, box.x1, box.y1}; }

inline fz_matrix ToEngine(const Matrix& m) {
  const auto narrow = [](double value) { return static_cast<float>(value); };
  return {narrow(m.a), narrow(m.b), narrow(m.c), narrow(m.d), narrow(m.e), narrow(m.f)};
}

/// The factor by which a matrix scales lengths, on average.
inline double Expansion(const Matrix& matrix) { return std::sqrt(std::abs(matrix.Determinant())); }

Path ToPath(const fz_path* path);

/// One closed subpath for each quad.
PathRef PathOfQuads(std::span<const Quad> quads);

/// How far the stroke of a path reaches beyond its points, after `matrix`. The engine's own bound
/// allows for the longest miter everywhere, which makes a ruling look like a wide bar.
double StrokeReach(const fz_path* path, const fz_stroke_state& pen, const fz_matrix& matrix);

}  // namespace foliant::standalone
