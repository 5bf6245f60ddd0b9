#pragma once

// What the PDF's fonts draw, read so that a program of our own can draw the same.

#include <map>

#include "standalone/fonts/truetype_writer.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The PDF holds the font's outlines, and their licence lets a document carry them.
bool MayEmbed(const pdf_font_desc& font);

/// The licence bits of an OpenType or TrueType program; 0 for other kinds.
uint16_t EmbeddingRights(const pdf_font_desc& font);

struct GlyphSource {
  pdf_font_desc* font = nullptr;
  int glyph = 0;
  /// As wide as the PDF says, in program units.
  uint16_t advance = 0;
};

/// Adds each character that the font shows by one glyph of its own, unless `characters` has it.
/// Ligatures, which show several characters at once, are left out.
void AddCharacters(pdf_font_desc& font, std::map<char32_t, GlyphSource>& characters);

/// Cubic curves become quadratic ones within a small fraction of a unit.
OutlineGlyph OutlineOf(const GlyphSource& source);

}  // namespace foliant::standalone
