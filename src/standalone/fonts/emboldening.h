#pragma once

// Thicker outlines, for text that a PDF shows bold by painting it twice a hair apart.

#include "standalone/fonts/truetype_writer.h"

namespace foliant::standalone {

/// Moves every contour's points outward from the ink by `strength` font units, along the bisector
/// of their two sides, so that each stroke grows by twice that. The advance stays.
void Embolden(OutlineGlyph& glyph, double strength);

}  // namespace foliant::standalone
