#pragma once

// The layouts of TeX's text fonts, whose codes below the space and above the tilde stand for
// quotes, dashes, ligatures, accents and letters of their own rather than those of any encoding
// that PDF names.

#include <cstdint>
#include <optional>
#include <string_view>

namespace foliant::standalone {

enum class TexLayout : uint8_t {
  None,
  /// The European fonts ("ecrm1000", "ecbx1200").
  Cork,
  /// Their companion of symbols ("tcrm1000").
  TextCompanion,
  /// The first text fonts ("cmr10", "cmbx12").
  Classic,
  /// Their typewriter fonts ("cmtt10"), which keep the characters of ASCII where the others have
  /// quotes and dashes.
  ClassicTypewriter,
};

/// The layout that the font `name` (without a subset tag) has by the family of TeX fonts that it
/// names: a family prefix, letters of shape and series, then digits of size. None for any other
/// name, and for the families of mathematics, whose layouts are symbols.
TexLayout TexLayoutOf(std::string_view name);

/// What the glyph of `code` stands for in `layout`, with letters for a ligature. Absent where the
/// layout leaves the code empty or tells nothing of it.
std::optional<std::u32string_view> TexLayoutText(TexLayout layout, uint8_t code);

}  // namespace foliant::standalone
