#pragma once

// The names under which an office application knows the fonts of a PDF.

#include <string>
#include <string_view>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The name without the six capitals and "+" that mark a subset, such as "ABCDEF+".
std::string_view WithoutSubsetTag(std::string_view name);

/// The family of a font that PDF names by its PostScript name, such as "TimesNewRomanPS-BoldMT":
/// the name without its style words and PostScript suffixes, with the words of a name written in
/// one piece set apart ("Times New Roman"). The standard fonts get the names of the office fonts
/// that share their metrics: Helvetica is "Arial", Times "Times New Roman", Courier "Courier New".
std::string FamilyFromBaseName(std::string_view baseName);

/// The descriptor of the font `dictionary`, or of its descendant; null when it has none.
pdf_obj* FontDescriptor(pdf_obj* dictionary);

/// The family of the font `dictionary`, of the style given: its descriptor's /FontFamily when it
/// has one, else the one that `baseName` tells. Never empty.
std::string FamilyOfFont(pdf_obj* dictionary, std::string_view baseName, bool bold, bool italic);

}  // namespace foliant::standalone
