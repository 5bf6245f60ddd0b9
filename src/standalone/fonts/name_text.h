#pragma once

// The text of a font's name, which a PDF gives as bytes.

#include <string>
#include <string_view>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// `bytes` as UTF-8 text. Bytes that are not UTF-8 are read in the legacy East Asian code page
/// in which some producers write the names of fonts: the one in which they spell a name of the
/// font's own program, else the one of the font's character collection, else the program's own
/// family name, else the first that reads them all. What no code page reads is left out, so the
/// text never holds U+FFFD. `font` and `dictionary`, its dictionary, may be null.
std::string NameAsText(std::string_view bytes, const pdf_font_desc* font, pdf_obj* dictionary);

}  // namespace foliant::standalone
