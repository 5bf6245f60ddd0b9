#pragma once

#include <algorithm>
#include <concepts>
#include <utility>

#include "geometry/point.h"

namespace foliant {

/// A box along the axes. It is normalised when left <= right and top <= bottom, which everything
/// but Normalize expects. In page space y grows upward, so there `bottom` is the upper edge.
template <std::floating_point T>
struct Rect {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;

  /// The smallest box that holds all the points.
  template <std::same_as<Point<T>>... Points>
  static constexpr Rect Around(Point<T> first, Points... others) {
    Rect box{first.x, first.y, first.x, first.y};
    ((box = box.Including(others)), ...);
    return box;
  }

  /// The same box in another precision.
  template <std::floating_point U>
  constexpr Rect<U> As() const {
    return {static_cast<U>(left), static_cast<U>(top), static_cast<U>(right),
            static_cast<U>(bottom)};
  }

  constexpr T Width() const { return right - left; }
  constexpr T Height() const { return bottom - top; }
  constexpr T Area() const { return Width() * Height(); }
  constexpr Point<T> Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

  /// True when the width or the height is not positive.
  constexpr bool IsEmpty() const { return !(left < right && top < bottom); }

  constexpr void Normalize() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  [[nodiscard]] constexpr Rect Normalized() const {
    Rect box = *this;
    box.Normalize();
    return box;
  }

  /// The smallest box that holds both. An empty box counts like any other.
  [[nodiscard]] constexpr Rect Union(const Rect& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  /// What both cover. Where they lie apart, the width or the height is minus the gap.
  [[nodiscard]] constexpr Rect Intersection(const Rect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  [[nodiscard]] constexpr Rect Including(Point<T> point) const {
    return Union({point.x, point.y, point.x, point.y});
  }

  /// Grown by `dx` on the left and on the right, and by `dy` at the top and at the bottom.
  [[nodiscard]] constexpr Rect Inflated(T dx, T dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }

  [[nodiscard]] constexpr Rect Translated(T dx, T dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  /// The border counts as inside.
  constexpr bool Contains(Point<T> point) const {
    return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
  }

  constexpr bool Contains(const Rect& other) const {
    return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
  }

  /// True when the boxes share more than a border.
  constexpr bool Overlaps(const Rect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }

  /// True when the boxes share at least a point of their borders.
  constexpr bool Touches(const Rect& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

using RectF = Rect<float>;
using RectD = Rect<double>;

}  // namespace foliant
