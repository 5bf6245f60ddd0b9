#pragma once

#include <string_view>

#include "host/page_text.h"
#include "standalone/text/phrase.h"

namespace foliant::standalone {

/// A glyph or a space as the output will set it. Lengths are in points.
struct Sort {
  const Glyph* glyph = nullptr;  ///< A space has the font and paint of the glyph before it.
  std::u32string_view text;
  TextState state;
  float x = 0;  ///< From the line's left end.
  float drawnWidth = 0;
  float outputWidth = 0;
  float spacing = 0;  ///< Added after each of its characters.
  bool isTab = false;
  uint32_t order = 0;  ///< Of its first character, from the left.
};

/// An input font, with what is asked of the engine once.
struct OutputFont {
  InputFont font;
  float spaceWidth = 0;  ///< In ems.
};

/// The line from left to right, with a space before each word but the first. Its spacing makes the
/// output font's words begin where the drawn ones do, in as few runs as can be.
std::vector<Sort> SetLine(const Phrase& line, std::span<const OutputFont> fonts);

}  // namespace foliant::standalone
