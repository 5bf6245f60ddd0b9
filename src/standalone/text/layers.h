#pragma once

#include <limits>
#include <string>
#include <vector>

#include "standalone/text/glyph_input.h"

namespace foliant::standalone {

inline constexpr uint32_t kNoItem = std::numeric_limits<uint32_t>::max();

/// A glyph that is not blank, in the space of its layer. Lengths are in points.
struct Glyph {
  std::u32string text;  ///< Never empty.
  float x = 0;
  float y = 0;
  float width = 0;
  float size = 0;
  float stretch = 1;        ///< The em's width over its height.
  float slant = 0;          ///< The shear along the baseline.
  float outputAdvance = 0;  ///< In ems.
  uint32_t font = 0;
  uint32_t item = 0;
  uint32_t otherItem = kNoItem;  ///< Draws a part of it too, such as its shadow or its accent.
  uint32_t lineStyle = 0;        ///< The text_style bits of its underline and strike.
  bool bold = false;
  /// Painted twice a hair apart: the output shows it in the bold of its font.
  bool overprinted = false;
  bool startsWord = false;
  /// Stands upright in a vertical line, whose layer runs down it.
  bool upright = false;

  float Right() const { return x + width; }
  float Centre() const { return x + width / 2; }
};

/// The glyphs that can share lines and blocks: those that run one way and are either all painted or
/// all invisible. In a layer's space the text runs along x, and y is upward.
struct Layer {
  Matrix toTarget;            ///< A rotation, after a flip for mirrored text.
  std::vector<Glyph> glyphs;  ///< In painting order.
};

/// Leaves out what lies outside the page or has no sound placement. A blank leaves only its trace
/// in `startsWord`. The layers that are upright on the page come first.
std::vector<Layer> SplitIntoLayers(const GlyphInput& input);

}  // namespace foliant::standalone
