#pragma once

#include <cmath>
#include <concepts>

namespace foliant {

/// Lengths, determinants and curve parameters this close to each other count as equal.
inline constexpr double kGeometryEpsilon = 1e-7;

/// A position, or the step from one position to another.
template <std::floating_point T>
struct Point {
  T x = 0;
  T y = 0;

  /// The same point in another precision.
  template <std::floating_point U>
  constexpr Point<U> As() const {
    return {static_cast<U>(x), static_cast<U>(y)};
  }

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator*(Point p, T factor) { return {p.x * factor, p.y * factor}; }
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

using PointF = Point<float>;
using PointD = Point<double>;

template <typename T>
constexpr T Dot(Point<T> a, Point<T> b) {
  return a.x * b.x + a.y * b.y;
}

/// Positive when `b` points to the left of `a`, with y upward.
template <typename T>
constexpr T Cross(Point<T> a, Point<T> b) {
  return a.x * b.y - a.y * b.x;
}

template <typename T>
T Distance(Point<T> a, Point<T> b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

/// The point at the fraction `t` of the way from `from` to `to`.
constexpr PointD Interpolate(PointD from, PointD to, double t) { return from + (to - from) * t; }

}  // namespace foliant
