#pragma once

// The characters that the common faces of bullets, arrows and boxes draw at their codes.

#include <cstdint>
#include <string_view>

namespace foliant {

/// What the face `name` draws at the single-byte `code`, where the face is one of Symbol,
/// ZapfDingbats (or Dingbats) and Wingdings and the code one of the marks that lists and forms
/// take from it; 0 otherwise. `name` is the font's base name without its subset tag, or its family.
char32_t SymbolFaceCharacter(std::string_view name, uint32_t code);

}  // namespace foliant
