#pragma once

#include "standalone/text/phrase.h"

namespace foliant::standalone {

/// Gives the glyphs their underlines and strikes, and returns the path items that draw them. Such a
/// line has the colour of its text, begins and ends with it, and meets no upright ruling.
std::vector<IndexPath> TakeUpDecorations(const std::vector<Phrase>& phrases, const Rulings& rulings,
                                         std::span<const InputItem> items);

}  // namespace foliant::standalone
