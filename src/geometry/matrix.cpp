/*
 * Builds, inverts and factors affine maps, and carries quads and boxes through them. A box is
 * bounded by all four mapped corners, since under rotation or shear any of them can be the extreme
 * one.
 */
#include "geometry/matrix.h"

#include <cmath>
#include <utility>

#include "utility/numeric.h"

namespace foliant {
namespace {

double Sign(double value) { return (value > 0) - (value < 0); }

template <typename T>
Rect<T> BoundsOfCorners(const Matrix& matrix, const Rect<T>& box) {
  const auto corner = [&](T x, T y) { return matrix.Map(Point<T>{x, y}); };
  return Rect<T>::Around(corner(box.left, box.top), corner(box.right, box.top),
                         corner(box.left, box.bottom), corner(box.right, box.bottom));
}

}  // namespace

Matrix Matrix::Rotation(double radians) {
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  return {cosine, sine, -sine, cosine, 0, 0};
}

Matrix Matrix::Invert() const {
  const double determinant = Determinant();
  // Only an exact zero is caught; a tiny determinant still gives huge entries.
  const double k = determinant == 0 ? 1 : 1 / determinant;
  return {d * k, -b * k, -c * k, a * k, (c * f - d * e) * k, (b * e - a * f) * k};
}

std::optional<MatrixFactors> Matrix::Decompose() const {
  const double xScale = std::sqrt(a * a + b * b);
  if (xScale == 0) return std::nullopt;

  const double cosine = a / xScale;
  const double sine = b / xScale;
  const double determinant = Determinant();
  // Keeps the sign of the determinant, which goes to `flip` while the size goes to `scale`: {2, 0,
  // 0, -3} gives -6 / 2 = -3, so a flip of -1 and a scale of 3.
  const double yScale = determinant / xScale;
  return MatrixFactors{.translation = Translation(e, f),
                       .rotation = {cosine, sine, -sine, cosine, 0, 0},
                       .flip = Scaling(1, Sign(yScale)),
                       .scale = Scaling(xScale, std::abs(yScale)),
                       .shear = {1, 0, (c * a + d * b) / determinant, 1, 0, 0}};
}

Quad Matrix::MapQuad(const Quad& quad) const {
  return {Map(quad.p0), Map(quad.p1), Map(quad.p2), Map(quad.p3)};
}

RectF Matrix::MapBounds(const RectF& box) const { return BoundsOfCorners(*this, box); }

RectD Matrix::MapBoundsD(const RectD& box) const { return BoundsOfCorners(*this, box); }

RectF Matrix::MapRectBounds(const RectF& box) const {
  RectF bounds = MapBounds(box);
  // The result is no longer normalised, so its Height() is zero or negative.
  std::swap(bounds.top, bounds.bottom);
  return bounds;
}

Matrix BuildPixelMatrix(const RectF& pageBox, const Matrix& source, double xScale, double yScale) {
  const RectD page = source.MapBoundsD(pageBox.As<double>());
  // A width of 10.3 at a scale of 1.5 makes 15.45, so 15 columns, and the factor becomes 15 / 10.3
  // to fill them exactly.
  const double columns = Truncate(page.Width() * xScale);
  const double rows = Truncate(page.Height() * yScale);
  const double xFactor = page.Width() > 0 ? columns / page.Width() : xScale;
  const double yFactor = page.Height() > 0 ? rows / page.Height() : yScale;
  // The offsets suit a page whose mapped box starts at (0, 0): its upper edge then lands on row 0.
  return source.Concat({xFactor, 0, 0, -yFactor, 0, rows});
}

}  // namespace foliant
