#pragma once

// Small compact font programs, as PDFs embed them for Type 1 fonts (/FontFile3 /Subtype /Type1C).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foliant::test {

/// A glyph that is a box from x = 50 to `width` − 50 and from y = 0 to 700, its top edge moved
/// right by `slant` units.
struct CffGlyph {
  std::string name;
  int width = 500;
  int slant = 0;
};

struct CffFont {
  std::string name = "Boxes";
  /// Numbered from 1; glyph 0 is an empty .notdef.
  std::vector<CffGlyph> glyphs;
  /// The program's own encoding: the code of each glyph, in order. Empty for the standard
  /// encoding, which finds glyphs by their names.
  std::vector<uint8_t> codes;
  /// In degrees, counter-clockwise, as the program's dictionary writes it.
  int italicAngle = 0;
};

/// The bytes of the program.
std::string CffProgram(const CffFont& font);

/// The items of an index of a compact font program, with offsets of two bytes.
std::string CffIndex(const std::vector<std::string>& items);
/// An integer of a dictionary of the program, in five bytes whatever its value.
std::string CffNumber(int32_t value);

/// The same as hexadecimal digits, for a stream with /Filter /ASCIIHexDecode.
std::string HexOf(std::string_view bytes);

}  // namespace foliant::test
