#pragma once

// Glyphs that are painted over one another and make one character. Both keep the painting order.

#include "standalone/text/layers.h"

namespace foliant::standalone {

/// Of a glyph that is painted again at nearly the same place, for a fake bold, an outline or a
/// shadow, one stays, with the paint of the uppermost.
void RemoveDoubles(std::vector<Glyph>& glyphs);

/// An accent becomes part of the letter under it, painted just before or after it.
void AttachAccents(std::vector<Glyph>& glyphs);

}  // namespace foliant::standalone
