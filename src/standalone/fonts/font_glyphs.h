#pragma once

// What the PDF's fonts draw, read so that a program of our own can draw the same.

#include <map>
#include <optional>
#include <string>
#include <vector>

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
  /// The glyph is the character's own, not one that the program names for another character and
  /// that the PDF's text stands for this one, as a font set in capitals maps "V" to "v".
  bool ownGlyph = true;
  /// Whether the glyph's outline is empty, once asked.
  std::optional<bool> showsNothing;
};

/// Characters that show nothing of themselves: spaces, controls and marks of direction.
bool IsBlank(char32_t character);

/// Every character that a program may map, in and beyond the Basic Multilingual Plane, but for
/// the noncharacters, which stand for nothing, and the replacement character.
bool IsUsable(char32_t character);

/// What a code of a font, or the character id of a composite one, stands for and draws.
struct FontCode {
  /// The one character that the code stands for, 0 for none or several.
  char32_t character = 0;
  int glyph = 0;
  /// As wide as the PDF says, in program units.
  int width = 0;
  /// The PDF gives the code a width of its own: a code that text can show.
  bool shown = false;
  /// As GlyphSource::ownGlyph.
  bool ownGlyph = true;
  /// The code stands for several characters, as a ligature does.
  bool several = false;
};

/// A code that stands for several characters.
struct FontLigature {
  /// Its place in FontCodes::codes.
  size_t code = 0;
  /// As the text writes it out: two characters or more, not all of them blanks.
  std::u32string text;
};

/// What the codes of one font stand for and draw, read once for the glyph table, the widths and
/// the shaping of every face that the font adds to.
struct FontCodes {
  bool simple = true;
  /// In the order of their ids: every code of a simple font, and those of a composite one that
  /// its maps give a character, as the others can stand for none.
  std::vector<FontCode> codes;
  /// Those of `codes` whose text a reader must shape into their one glyph, by the place of each.
  std::vector<FontLigature> ligatures;
};

/// `dictionary`, the font's, may be null.
FontCodes ReadFontCodes(pdf_font_desc& font, pdf_obj* dictionary);

/// Adds each character that `font` shows by one glyph of its own; `codes` are its own. A character
/// that `characters` has keeps its glyph, unless no code with a width gave it and this font has
/// one, or its glyph is named for another character and this font has the character's own. Else
/// the lowest code with a width wins within the font; and a glyph that shows nothing yields to one
/// that shows the character. Ligatures, which show several characters at once, are left out; a
/// glyph that stands in for one that the encoding names and the program lacks counts as the
/// character that it draws.
void AddCharacters(pdf_font_desc& font, const FontCodes& codes,
                   std::map<char32_t, GlyphSource>& characters);

/// Adds the text of each ligature that `font` shows, by the text that the output writes for it. A
/// text that `ligatures` has keeps its glyph; within the font, the lowest code with a width wins.
void AddLigatures(pdf_font_desc& font, const FontCodes& codes,
                  std::map<std::u32string, GlyphSource>& ligatures);

/// The glyphs that codes with a width show, or any code of a composite font, and that no code
/// tells a character or a ligature of, each with the width of its lowest such code, in the order of
/// the codes.
std::vector<std::pair<int, uint16_t>> UntoldGlyphs(const FontCodes& codes);

/// Each glyph that a code with a character and a width draws, at the width of the lowest such
/// code.
std::map<int, uint16_t> ShownWidths(const FontCodes& codes);

/// Cubic curves become quadratic ones within a small fraction of a unit.
OutlineGlyph OutlineOf(const GlyphSource& source);
/// Whether OutlineOf(source) has no contours, found without building more of them than the first
/// that stays, as a glyph is asked whether it draws anything for every code of a font.
bool DrawsNothing(const GlyphSource& source);

}  // namespace foliant::standalone
