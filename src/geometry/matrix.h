#pragma once

#include <optional>

#include "geometry/point.h"
#include "geometry/quad.h"
#include "geometry/rect.h"

namespace foliant {

struct MatrixFactors;

/// An affine map: (x, y) goes to (a·x + c·y + e, b·x + d·y + f). It starts as the identity.
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double e = 0;
  double f = 0;

  static constexpr Matrix Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static constexpr Matrix Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// Anticlockwise, with y upward.
  static Matrix Rotation(double radians);

  constexpr double Determinant() const { return a * d - b * c; }

  /// This map followed by `next`.
  [[nodiscard]] constexpr Matrix Concat(const Matrix& next) const {
    return {a * next.a + b * next.c,          a * next.b + b * next.d,
            c * next.a + d * next.c,          c * next.b + d * next.d,
            e * next.a + f * next.c + next.e, e * next.b + f * next.d + next.f};
  }

  /// The inverse. A singular matrix has none and gives its adjugate.
  [[nodiscard]] Matrix Invert() const;

  /// Nothing when the x axis collapses to a point. The shear of any other singular matrix is
  /// infinite or NaN.
  std::optional<MatrixFactors> Decompose() const;

  /// Computed in double precision, whatever the precision of the point.
  template <typename T>
  [[nodiscard]] constexpr Point<T> Map(Point<T> point) const {
    return PointD{a * point.x + c * point.y + e, b * point.x + d * point.y + f}.As<T>();
  }

  [[nodiscard]] Quad MapQuad(const Quad& quad) const;

  /// The normalised bounds of the mapped corners. The box itself need not be normalised.
  [[nodiscard]] RectF MapBounds(const RectF& box) const;
  [[nodiscard]] RectD MapBoundsD(const RectD& box) const;

  /// As MapBounds, but with the larger y in `top`.
  [[nodiscard]] RectF MapRectBounds(const RectF& box) const;

  friend constexpr bool operator==(const Matrix&, const Matrix&) = default;
};

/// A matrix as `flip`, then `scale`, `shear`, `rotation` and `translation`.
struct MatrixFactors {
  Matrix translation;
  Matrix rotation;
  Matrix flip;   ///< Only y is ever flipped: `d` is the sign of the determinant.
  Matrix scale;  ///< Never negative.
  Matrix shear;  ///< Along x: the factor is `c`.
};

/// `source` followed by the map to pixels, y downward, under which the page box spans a whole
/// number of them. The scales are in pixels per unit; along an axis on which the page has no
/// extent they apply as they are.
Matrix BuildPixelMatrix(const RectF& pageBox, const Matrix& source, double xScale, double yScale);

}  // namespace foliant
