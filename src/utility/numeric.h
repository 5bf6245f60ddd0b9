#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace foliant {

/// The one conversion from floating point to integer: towards zero, NaN as 0, and what lies beyond
/// the range of `Integer` as its nearer end.
template <std::integral Integer = int32_t>
constexpr Integer Truncate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Integer>(value);
}

/// As Truncate, to the nearest integer; halves go away from zero.
template <std::integral Integer = int32_t>
constexpr Integer Round(double value) {
  return Truncate<Integer>(value < 0 ? value - 0.5 : value + 0.5);
}

}  // namespace foliant
