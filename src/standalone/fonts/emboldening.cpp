#include "standalone/fonts/emboldening.h"

#include <cmath>

#include "utility/numeric.h"

namespace foliant::standalone {
namespace {

/// 1 + the cosine of the turn at a point, below which a sharp corner moves no farther.
constexpr double kLeastMiter = 0.25;

struct Direction {
  double x = 0;
  double y = 0;
};

/// The unit vector from `from` to `to`, or none for a point given twice.
Direction Along(const OutlinePoint& from, const OutlinePoint& to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  return length > 0 ? Direction{dx / length, dy / length} : Direction{};
}

/// Twice the area within, positive for a contour that turns anticlockwise.
double SignedArea(const Contour& contour) {
  double area = 0;
  for (size_t i = 0; i < contour.size(); ++i) {
    const OutlinePoint& a = contour[i];
    const OutlinePoint& b = contour[(i + 1) % contour.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area;
}

/// A side without length takes the direction of the other.
Direction Shift(Direction in, Direction out, double strength) {
  if (in.x == 0 && in.y == 0) in = out;
  if (out.x == 0 && out.y == 0) out = in;
  // Left of each side.
  const Direction a{-in.y, in.x};
  const Direction b{-out.y, out.x};
  const double miter = std::max(1 + a.x * b.x + a.y * b.y, kLeastMiter);
  return {strength * (a.x + b.x) / miter, strength * (a.y + b.y) / miter};
}

}  // namespace

void Embolden(OutlineGlyph& glyph, double strength) {
  double area = 0;
  for (const Contour& contour : glyph.contours) area += SignedArea(contour);
  // The ink lies right of a contour that runs clockwise around it, as outer contours do in a
  // TrueType program, and holes run the other way: one side for all of them.
  const double outward = area < 0 ? strength : -strength;
  for (Contour& contour : glyph.contours) {
    const Contour source = contour;
    const size_t count = source.size();
    if (count < 3) continue;
    for (size_t i = 0; i < count; ++i) {
      const OutlinePoint& before = source[(i + count - 1) % count];
      const OutlinePoint& after = source[(i + 1) % count];
      const Direction shift = Shift(Along(before, source[i]), Along(source[i], after), outward);
      contour[i].x = Round<int16_t>(source[i].x + shift.x);
      contour[i].y = Round<int16_t>(source[i].y + shift.y);
    }
  }
}

}  // namespace foliant::standalone
