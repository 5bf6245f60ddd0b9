#pragma once

#include <span>

#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// Takes what lies outside the quads out of a recording that is not in use yet. Items and glyphs
/// outside them are gone; what lies across their edge is clipped. A glyph goes by its centre.
void RestrictToArea(Recording& recording, std::span<const Quad> area);

}  // namespace foliant::standalone
