#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace foliant {

/// The few roots of a few polynomials of low degree, held without an allocation.
class Roots {
 public:
  static constexpr size_t kCapacity = 6;

  void Add(double root) { values_.at(size_++) = root; }

  size_t size() const { return size_; }
  double* begin() { return values_.data(); }
  double* end() { return begin() + size_; }
  const double* begin() const { return values_.data(); }
  const double* end() const { return begin() + size_; }

 private:
  std::array<double, kCapacity> values_{};
  size_t size_ = 0;
};

/// The root of c0 + c1·t.
std::optional<double> SolveLinear(double c0, double c1);

/// The real roots of c0 + c1·t + c2·t². A double root is given once.
Roots SolveQuadratic(double c0, double c1, double c2);

/// The roots from `low` to `high`, both included.
Roots KeepInRange(const Roots& roots, double low, double high);

/// No value may be NaN.
void SortAscending(std::span<double> values);

}  // namespace foliant
