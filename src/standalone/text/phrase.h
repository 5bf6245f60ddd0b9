#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "standalone/text/layers.h"
#include "standalone/text/rulings.h"

namespace foliant::standalone {

/// In ems: a gap that is too wide for a space between words.
inline constexpr float kPhraseGap = 0.7F;
/// In ems: a gap within a line that is made by a tab.
inline constexpr float kTabGap = 1.5F;

/// Glyphs on one baseline, with their sub- and superscripts, from left to right: first the words
/// between two wide gaps, later a whole line.
struct Phrase {
  explicit Phrase(Glyph& first)
      : glyphs{&first}, left(first.x), right(first.Right()), baseline(first.y), size(first.size) {}

  std::vector<Glyph*> glyphs;
  float left;
  float right;
  float baseline;
  float size;            ///< Of the largest glyph.
  float wall = kNoWall;  ///< The x of the nearest ruling on its left.

  float Width() const { return right - left; }
  // The band that the bodies of its letters fill; those of neighbouring lines do not overlap.
  float Upper() const { return baseline + 0.7F * size; }
  float Middle() const { return baseline + 0.3F * size; }
  float Lower() const { return baseline - 0.1F * size; }

  /// True when a ruling runs between `other`, which lies to the left, and this phrase.
  bool IsWalledFrom(const Phrase& other) const { return wall > other.glyphs.back()->Centre(); }

  void Add(Glyph& glyph);
  void Append(const Phrase& other);

  std::span<Glyph* const> FirstWord() const;
};

std::u32string TextOf(std::span<Glyph* const> glyphs);

/// False when one is so much larger, as a drop capital is, that it is no part of the other's line.
bool CanShareLine(float size, float otherSize);

/// Calls `visit` with the phrases of each baseline, from the top down, sorted from the left.
void ForEachBaseline(std::span<Phrase> phrases,
                     const std::function<void(std::span<Phrase>)>& visit);

}  // namespace foliant::standalone
