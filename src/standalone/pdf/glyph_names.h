#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The characters that a glyph name spells by the rules of the Adobe Glyph List: a known name,
/// "uni" with groups of four hexadecimal digits, or "u" with four to six, and ligatures as such
/// parts joined by "_"; anything after a "." is a variant. Empty for a name that spells nothing.
std::u32string SpelledGlyphName(std::string_view name);

/// Something, but nothing but controls other than white space and replacement characters, which
/// stand for no character: not worth the glyphs that an ActualText of them would replace.
bool TellsNoCharacter(std::u32string_view text);

/// Where office applications put the codes of a symbol font: U+F000 plus the code.
inline constexpr char32_t kFirstSymbol = 0xF000;
/// The codes of a symbol font are single bytes.
inline constexpr char32_t kLastSymbolCode = 0xFF;

/// The character that office applications give a glyph of a symbol font where the PDF tells no
/// character for it: U+F000 plus the glyph's code, the private-use range that symbol fonts map.
/// A control character that the PDF gives in its place is taken for that code, as PDFs write the
/// code of a symbol there. `code` is that of a simple font, absent for a composite one. 0 where
/// the font is no symbol font, the PDF tells a character, or no code fits.
char32_t SymbolCharacter(const pdf_font_desc& font, char32_t text, std::optional<uint32_t> code);

/// The one character that the program's own name for `glyph` spells; 0 for a program without
/// glyph names, or a name that spells no single character.
char32_t NamedCharacter(const pdf_font_desc& font, int glyph);

/// The codes of a simple Type 1 font that the engine shows by another glyph than the one that the
/// PDF's /Encoding names, with the character that the glyph drawn spells. Where a subset lacks the
/// glyph named, the engine takes the one that the program's own encoding has at the code, which
/// stands for another character: a bullet under "exclam", or "b". So too the codes of a simple
/// TrueType font whose program maps its glyphs as symbols, which its /Encoding reads as letters:
/// with the character that the glyph's name spells, or that its face draws at the code, as
/// Wingdings draws a bullet at "l"; in a program that says it holds symbols, of a face whose glyphs
/// are not known, the code in the private-use range, by which the program maps the glyph; so too
/// the codes that the /Encoding leaves unnamed. A carried face maps that character to its glyph,
/// and a reader without the face shows it too. Codes that a /ToUnicode map tells are left out, as
/// the PDF says what they stand for.
std::unordered_map<int, char32_t> StandInCodes(pdf_font_desc& font, pdf_obj* dictionary);

/// The codes of a simple font whose names in /Differences spell several characters, which the
/// engine reads as the first alone: "f_i" as "f". Empty for a font with a /ToUnicode map.
std::unordered_map<int, std::u32string> LigatureCodes(pdf_obj* font);

/// The codes of a Type 3 font that TeX made of bitmaps, with the text that its glyphs stand for in
/// the layout that the font's name tells, where the PDF tells none: it has no /ToUnicode, and its
/// /Differences give the code no name or one that only numbers it, as "a16". Empty for a font
/// whose name tells no layout of TeX.
std::unordered_map<int, std::u32string> TexFontCodes(const pdf_font_desc& font,
                                                     pdf_obj* dictionary);

}  // namespace foliant::standalone
