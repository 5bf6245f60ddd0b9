#pragma once

#include <span>

#include "standalone/text/layers.h"

namespace foliant::standalone {

/// Settles `startsWord` for the glyphs of a phrase: it is set for the first, after a blank that
/// leaves room, and after a gap that is wider than the spacing of the letters around it.
void MarkWordStarts(std::span<Glyph* const> glyphs);

}  // namespace foliant::standalone
