#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The characters that a glyph name spells by the rules of the Adobe Glyph List: a known name,
/// "uni" with groups of four hexadecimal digits, or "u" with four to six, and ligatures as such
/// parts joined by "_"; anything after a "." is a variant. Empty for a name that spells nothing.
std::u32string SpelledGlyphName(std::string_view name);

/// The codes of a simple font whose names in /Differences spell several characters, which the
/// engine reads as the first alone: "f_i" as "f". Empty for a font with a /ToUnicode map.
std::unordered_map<int, std::u32string> LigatureCodes(pdf_obj* font);

}  // namespace foliant::standalone
