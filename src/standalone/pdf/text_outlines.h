#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "standalone/fonts/font_catalog.h"
#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// The glyphs of a text item as drawings, in the space of its content.
struct TextOutlines {
  /// One path item for each glyph of an outline font.
  std::shared_ptr<Recording> paths = std::make_shared<Recording>();
  /// One for each glyph of a Type 3 font.
  std::vector<std::shared_ptr<Recording>> drawings;
};

/// Nothing for text that paths cannot show: painted with a pattern, blended, masked, or set in a
/// font of bitmaps.
std::optional<TextOutlines> OutlineText(const Item& text, const FontCatalog& fonts);

}  // namespace foliant::standalone
