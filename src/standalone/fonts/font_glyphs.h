#pragma once

// What the PDF's fonts draw, read so that a program of our own can draw the same.

#include <map>

#include "standalone/fonts/truetype_writer.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The licence bits of the font's OpenType or TrueType program; 0 for other kinds. `dictionary`,
/// the font's, may be null.
uint16_t EmbeddingRights(const pdf_font_desc& font, pdf_obj* dictionary);

/// The PDF holds the font's outlines, and their licence `rights` lets a document that is edited
/// carry them.
bool MayEmbed(const pdf_font_desc& font, uint16_t rights);

struct GlyphSource {
  pdf_font_desc* font = nullptr;
  int glyph = 0;
  /// As wide as the PDF says, in program units.
  uint16_t advance = 0;
  /// The PDF gives the code of the glyph a width: a code that text can show, not one left over
  /// in a subset.
  bool shown = false;
};

/// Adds each character that the font shows by one glyph of its own. A character that
/// `characters` has keeps its glyph, unless no code with a width gave it and this font has one.
/// Within the font, the lowest code with a width wins. Ligatures, which show several characters
/// at once, are left out; a glyph that stands in for one that the encoding names and the program
/// lacks counts as the character that it draws. `dictionary`, the font's, may be null.
void AddCharacters(pdf_font_desc& font, pdf_obj* dictionary,
                   std::map<char32_t, GlyphSource>& characters);

/// Each glyph that a code with a width draws, at the width of the lowest such code.
std::map<int, uint16_t> ShownWidths(pdf_font_desc& font, pdf_obj* dictionary);

/// Cubic curves become quadratic ones within a small fraction of a unit.
OutlineGlyph OutlineOf(const GlyphSource& source);

}  // namespace foliant::standalone
