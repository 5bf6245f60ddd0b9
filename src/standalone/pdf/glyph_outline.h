#pragma once

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The outline of `glyph`, in the space that `transform` takes the em of `font` to, as the
/// program draws it: stretched, slanted and thickened as the engine shows a face that stands in
/// for another, but not fitted to the pixels of any size. Hinting would move its points and cost
/// more than all the rest of reading it. Null for a glyph without an outline and for a Type 3 font.
PathRef UnhintedOutline(fz_font& font, int glyph, const fz_matrix& transform);

}  // namespace foliant::standalone
