#pragma once

#include <limits>
#include <span>
#include <vector>

#include "standalone/text/glyph_input.h"

namespace foliant::standalone {

/// A painted line along an axis of a layer's space.
struct Ruling {
  float position = 0;  ///< The y of a horizontal one, the x of a vertical one.
  float from = 0;
  float to = 0;
  const InputRule* source = nullptr;
};

inline constexpr float kNoWall = std::numeric_limits<float>::lowest();

/// The painted lines that run along or across the text of one layer.
class Rulings {
 public:
  Rulings() = default;
  Rulings(std::span<const InputRule> rules, const Matrix& toLayer);

  /// The horizontal lines that are items of their own, and so may be underlines or strikes.
  std::span<const Ruling> Candidates() const { return candidates_; }

  bool HasVertical(float left, float right, float y) const;
  bool HasHorizontal(float lower, float upper, float x) const;

  /// The x of the nearest vertical line left of the point, or kNoWall.
  float WallLeftOf(float x, float y) const;

 private:
  std::vector<Ruling> candidates_;
  // Sorted by position, with the pieces of one line joined.
  std::vector<Ruling> horizontal_;
  std::vector<Ruling> vertical_;
};

}  // namespace foliant::standalone
