#pragma once

#include <optional>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// The outline of `glyph`, in the space that `transform` takes the em of `font` to, as the
/// program draws it: stretched, slanted and thickened as the engine shows a face that stands in
/// for another, but not fitted to the pixels of any size. Hinting would move its points and cost
/// more than all the rest of reading it. Null for a glyph without an outline and for a Type 3 font.
PathRef UnhintedOutline(fz_font& font, int glyph, const fz_matrix& transform);

/// How far `glyph` advances in the program of `font` itself, whatever widths the PDF gives, in
/// thousandths of the em; 0 where the program tells none.
float ProgramAdvance(const fz_font& font, int glyph);
/// The same in ems; empty where the program tells none.
std::optional<float> ProgramAdvanceInEms(const fz_font& font, int glyph);

}  // namespace foliant::standalone
