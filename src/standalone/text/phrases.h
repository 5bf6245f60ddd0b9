#pragma once

#include "standalone/text/phrase.h"

namespace foliant::standalone {

/// Strings the glyphs into phrases, which end at wide gaps and at rulings, and marks where their
/// words start. A list marker stays with its item. The phrases come from the top down and point
/// into `glyphs`.
std::vector<Phrase> FindPhrases(std::vector<Glyph>& glyphs, const Rulings& rulings);

}  // namespace foliant::standalone
