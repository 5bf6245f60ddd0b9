#pragma once

#include "standalone/fonts/font_catalog.h"
#include "standalone/pdf/item_filter.h"
#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// The glyphs and rules of the items that pass the filter, also within forms, mapped by `matrix`.
/// The result refers to `fonts`. Throws WorkCancelled.
GlyphInput GatherText(const Content& content, ItemFilter& filter, FontCatalog& fonts,
                      const Matrix& matrix = {});

}  // namespace foliant::standalone
