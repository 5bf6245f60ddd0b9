#pragma once

// Fills a page's block lists.

#include "analysis/content/content_walk.h"

namespace foliant {

/// Makes a block of each block of the page's text: upright text flows, the rest is placed.
HRESULT AnalysePageContent(PageState& page);

/// Adds the text of an annotation's appearance, which `matrix` maps to the upright page, as placed
/// blocks.
HRESULT AnalysePageContent(PageState& page, IContentObject& appearance, const Matrix& matrix);

/// Adds the paths and pictures of a content as placed blocks, and gives placed text its z-order.
HRESULT CollectTextBlocks(PageState& page, const ContentLevel& level, const Progress& progress);

/// The same for the page's own content, if it has any.
HRESULT CollectTextBlocks(PageState& page);

}  // namespace foliant
