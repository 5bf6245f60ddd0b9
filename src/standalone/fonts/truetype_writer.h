#pragma once

// Writes a TrueType program: glyph outlines, their advances, a Unicode character map, and the
// names and metrics that a word processor needs to install the font under a name of ours.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standalone/fonts/joining_forms.h"

namespace foliant::standalone {

/// Font units per em of the programs written here.
inline constexpr int32_t kProgramUnitsPerEm = 1000;

struct OutlinePoint {
  int16_t x = 0;
  int16_t y = 0;
  /// Otherwise the control point of a quadratic curve.
  bool onCurve = true;

  bool operator==(const OutlinePoint&) const = default;
};

/// A closed contour; its last point leads back to its first.
using Contour = std::vector<OutlinePoint>;

struct OutlineGlyph {
  std::vector<Contour> contours;
  uint16_t advance = 0;
};

struct FaceDescription {
  /// The family that documents name; with the style, it picks this face.
  std::string family;
  bool bold = false;
  bool italic = false;
  int16_t ascent = 0;
  int16_t descent = 0;  ///< Negative below the baseline.
  float italicAngle = 0;
  bool fixedPitch = false;
  /// The licence bits of the source, 0 when it has none.
  uint16_t embeddingRights = 0;
};

/// Glyphs that no character maps, which a reader that shapes the text reaches from those of the
/// character map.
struct ShapedGlyphs {
  /// A letter in one of its joining forms, in place of its glyph in the character map.
  std::map<FormedLetter, OutlineGlyph> forms;
  /// Letters in their forms, drawn as one glyph.
  std::map<std::vector<FormedLetter>, OutlineGlyph> ligatures;
  /// The glyphs of letters in their forms drawn as variants beside the letters that they join.
  std::vector<OutlineGlyph> variantGlyphs;
  /// By a letter in its form and the letters that it joins, its place in `variantGlyphs`.
  std::map<LetterContext, size_t> variants;
};

/// One glyph per character, after an empty .notdef, then the shaped glyphs whose letters the
/// character map has, with the substitutions that lead to them.
std::string WriteTrueType(const FaceDescription& face,
                          const std::map<char32_t, OutlineGlyph>& glyphs,
                          const ShapedGlyphs& shaped = {});

}  // namespace foliant::standalone
