/*
 * Splits a matrix into flip, scale, shear and rotation and expresses them as the flipped, turned
 * box that Office expects. The public functions share the same steps: factorise, derive the
 * orientation, then find offset and extent in the units of their output. They return nothing when
 * the matrix has no usable factors. The extent stays unscaled beside the scale, so callers that
 * need the size on the page must apply the scale themselves or ask for the scaled extent.
 */
#include "analysis/shape_placement.h"

#include <numbers>

namespace foliant {
namespace {

constexpr double kUnitScale = 100000;
/// A skew stays below a right angle.
constexpr int32_t kMaxSkew = 90 * kUnitsPerDegree - 1;

int32_t ToAngle(double radians) {
  return Truncate(radians * 180 / std::numbers::pi * kUnitsPerDegree);
}

// One NaN or infinity among the six makes the sum non-finite, so a single test covers them.
bool IsFinite(const Matrix& m) { return std::isfinite(m.a + m.b + m.c + m.d + m.e + m.f); }

/// The shear as it acts on the flipped box.
double ShownShear(const MatrixFactors& factors) {
  // A shear that is not finite counts as none, which keeps it out of the skew and the offset.
  if (!std::isfinite(factors.shear.c)) return 0;
  return factors.flip.d < 0 ? -factors.shear.c : factors.shear.c;
}

/// All of a placement but its offset and extent.
ShapePlacement Orient(const MatrixFactors& factors) {
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. acos
  // yields only 0 to 180 degrees, so the sign comes from `c`: a cosine of 0 with a negative `c` is
  // -5400000.
  const int32_t angle = ToAngle(std::acos(std::clamp(factors.rotation.a, -1.0, 1.0)));
  return {.rotation = factors.rotation.c < 0 ? -angle : angle,
          .flipH = factors.flip.a < 0,
          .flipV = factors.flip.d < 0,
          .scaleX = Truncate(factors.scale.a * kUnitScale),
          .scaleY = Truncate(factors.scale.d * kUnitScale),
          .skewX = std::clamp(-ToAngle(std::atan(ShownShear(factors))), -kMaxSkew, kMaxSkew),
          .scaleMatrix = factors.scale};
}

/// The upper left corner, in page space, of the upright box that turns into place about its centre.
PointD UnturnedCorner(const Matrix& matrix, const MatrixFactors& factors, const RectD& box) {
  const bool flipped = factors.flip.d < 0;
  // Page space has y upwards, so the upper edge is `bottom`, unless the flip brings `top` there.
  const PointD corner = matrix.Map(PointD{box.left, flipped ? box.top : box.bottom});
  const double height = box.Height() * factors.scale.d;
  const PointD toCentre{box.Width() * factors.scale.a / 2, -height / 2};
  // Corner plus the turned vector is the centre; taking off the unturned vector leads back to the
  // upright corner. For a 100 by 40 box turned 90 degrees anticlockwise, with its corner at (300,
  // 500), the centre is (320, 550) and the result (270, 570).
  const PointD turnShift = factors.rotation.Map(toCentre) - toCentre;
  const PointD shearShift =
      factors.rotation.Map(PointD{flipped ? height * ShownShear(factors) : 0, 0});
  return corner + turnShift + shearShift;
}

std::optional<MatrixFactors> Factorise(const Matrix& matrix) {
  return IsFinite(matrix) ? matrix.Decompose() : std::nullopt;
}

}  // namespace

// The scale applies to the stored extent: a `cx` of 914400 at scale 0.5 gives 457200.
EmuPoint ShapePlacement::ScaledExtent() const {
  return {Truncate<int64_t>(std::abs(scaleMatrix.a * static_cast<double>(cx))),
          Truncate<int64_t>(std::abs(scaleMatrix.d * static_cast<double>(cy)))};
}

QuarterTurn QuarterTurnOf(const ShapePlacement& placement) {
  constexpr int32_t kQuarter = 90 * kUnitsPerDegree;
  constexpr int32_t kFull = 4 * kQuarter;
  if (placement.flipH || placement.flipV || placement.skewX != 0 || placement.skewY != 0) {
    return QuarterTurn::None;
  }
  // The remainder of a negative angle is negative, so a full turn is added first: -90 degrees
  // becomes 270, which is anticlockwise. Only exact quarter turns match.
  switch ((placement.rotation % kFull + kFull) % kFull) {
    case kQuarter: return QuarterTurn::Clockwise;
    case 3 * kQuarter: return QuarterTurn::Anticlockwise;
    default: return QuarterTurn::None;
  }
}

// The centre stays put: a 300 by 100 box at (0, 0) moves to (100, -100) and becomes 100 by 300,
// with its middle still at (150, 50).
UprightBox StandUpright(const ShapePlacement& placement) {
  const EmuPoint scaled = placement.ScaledExtent();
  const EmuPoint extent{std::abs(scaled.x), std::abs(scaled.y)};
  return {{placement.x + (extent.x - extent.y) / 2, placement.y + (extent.y - extent.x) / 2},
          {extent.y, extent.x}};
}

std::optional<ShapePlacement> ComputeShapePlacement(const PageUnits& units, const Matrix& matrix,
                                                    const RectD& box) {
  const std::optional factors = Factorise(matrix);
  if (!factors) return std::nullopt;
  ShapePlacement placement = Orient(*factors);
  const EmuPoint offset = units.PointToEmu64(UnturnedCorner(matrix, *factors, box));
  placement.x = offset.x;
  placement.y = offset.y;
  // Edges are converted before subtracting, so boxes that share an edge agree on where it lies.
  placement.cx = ToEmu(box.right) - ToEmu(box.left);
  placement.cy = ToEmu(box.bottom) - ToEmu(box.top);
  return placement;
}

std::optional<ShapePlacement> ComputeShapePlacementInt(const PageUnits& units, const Matrix& matrix,
                                                       const RectD& box) {
  std::optional placement = ComputeShapePlacement(units, matrix, box);
  if (!placement) return std::nullopt;
  for (int64_t* length : {&placement->x, &placement->y, &placement->cx, &placement->cy})
    *length = ClampEmu(*length);
  return placement;
}

std::optional<TwipsPlacement> ComputeShapePlacementTwips(const PageUnits& units,
                                                         const Matrix& matrix, const RectD& box) {
  const std::optional factors = Factorise(matrix);
  if (!factors) return std::nullopt;
  const ShapePlacement oriented = Orient(*factors);
  const TwipsPoint offset = units.PointToTwips(UnturnedCorner(matrix, *factors, box));
  return TwipsPlacement{.x = offset.x,
                        .y = offset.y,
                        .cx = ToTwips(box.right) - ToTwips(box.left),
                        .cy = ToTwips(box.bottom) - ToTwips(box.top),
                        .rotation = oriented.rotation / kUnitsPerDegree,
                        .flipH = oriented.flipH,
                        .flipV = oriented.flipV,
                        .skewX = -ShownShear(*factors),
                        .scaleMatrix = factors->scale};
}

std::optional<ShapePlacement> ComputeShapePlacementCentered(const Matrix& matrix,
                                                            const RectD& box) {
  const std::optional factors = Factorise(matrix);
  if (!factors) return std::nullopt;
  ShapePlacement placement = Orient(*factors);
  // Orient gives clockwise angles; here they run the other way. With a vertical flip the skew
  // keeps its sign, as ShownShear has already reversed it.
  placement.rotation = -placement.rotation;
  if (!placement.flipV) placement.skewX = -placement.skewX;

  // Without the translation, because half the extent is a distance and not a position. A 100 by 40
  // box at (10, 20), moved by (5, 5), has its centre at (65, 45) and its offset at (15, 25).
  const Matrix linear{matrix.a, matrix.b, matrix.c, matrix.d};
  const PointD offset =
      matrix.Map(box.Centre()) - linear.Map(PointD{box.Width() / 2, box.Height() / 2});
  placement.x = Truncate(offset.x);
  placement.y = Truncate(offset.y);
  placement.cx = Truncate(box.Width());
  placement.cy = Truncate(box.Height());
  return placement;
}

}  // namespace foliant
