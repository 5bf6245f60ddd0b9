#pragma once

#include <optional>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "geometry/roots.h"

namespace foliant {

/// A Bézier curve from `p0`, at the parameter 0, to `p3`, at 1.
struct Cubic {
  PointD p0;
  PointD p1;
  PointD p2;
  PointD p3;

  constexpr Cubic Reversed() const { return {p3, p2, p1, p0}; }
  /// Around the control points too, so it may be larger than the curve.
  constexpr RectD Bounds() const { return RectD::Around(p0, p1, p2, p3); }

  friend constexpr bool operator==(const Cubic&, const Cubic&) = default;
};

struct CubicHalves {
  Cubic left;
  Cubic right;
};

CubicHalves SplitCubic(const Cubic& cubic, double t);

/// The stretch that runs from the parameter `from` to `to`.
Cubic SubCurve(const Cubic& cubic, double from, double to);

/// The parameters in [0, 1], ascending, at which the curve turns back in x or y or changes the side
/// to which it bends. Between two of them its end points bound it.
Roots FindCubicSplitParams(const Cubic& cubic);

/// Two parameters at which a curve passes the same point; at a cusp they are equal.
struct CubicLoop {
  double s = 0;
  double t = 0;
};

/// The loop of the curve continued beyond both its ends.
std::optional<CubicLoop> UnboundedCubicLoop(const Cubic& cubic);

/// As UnboundedCubicLoop, within the curve, its ends included.
std::optional<CubicLoop> CubicSelfLoop(const Cubic& cubic);

}  // namespace foliant
