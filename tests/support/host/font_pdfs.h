#pragma once

// Documents whose fonts the PDF embeds, built with programs of our own.

#include <cstdint>
#include <string>
#include <string_view>

#include "support/tiny_pdf.h"

namespace foliant::test {

/// A program in which each of the characters is a box, 500 units wide, as a PDF embeds it.
std::string BoxProgram(std::u32string_view characters, uint16_t rights = 0);

/// The face of the bullets of BulletedList: a subset of a symbol face, a simple TrueType font
/// flagged as one of symbols, of one glyph drawn by `code`, without /ToUnicode. Its program maps
/// the glyph as symbol fonts do, at U+F000 plus the code, in a character map of symbols.
struct BulletFace {
  std::string face;
  char code = 0;
  uint16_t rights = 0;
  /// Its code pages say that it holds symbols, as those of faces of bullets do.
  bool declaresSymbols = false;
  /// Empty for none.
  std::string encoding = "/WinAnsiEncoding";
};

/// A list of two items, "First" and "Second", whose bullets come from `bullets`.
TinyPdf BulletedList(const BulletFace& bullets);

}  // namespace foliant::test
