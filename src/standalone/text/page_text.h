#pragma once

// The stand-in host's page text, and what the core library asks of it. The functions that take an
// IPageText or an ITextBlock expect one that came from MakePageText.

#include <vector>

#include "host/page_text.h"
#include "platform/com_ptr.h"
#include "standalone/text/glyph_input.h"

namespace foliant::standalone {

/// Groups the glyphs. Equal inputs give equal character indices. The result keeps nothing of
/// `input`. Throws std::bad_alloc.
ComPtr<IPageText> MakePageText(const GlyphInput& input);

/// The first painted of the block's text items.
IndexPath BlockItemPath(ITextBlock& block);

/// The text items that draw the characters from `first` to `last`, both included: each once, in
/// painting order.
std::vector<IndexPath> CharItemPaths(IPageText& text, uint32_t first, uint32_t last);

/// The path items that were taken as underlines and strikes.
const std::vector<IndexPath>& DecorationItemPaths(IPageText& text);

}  // namespace foliant::standalone
