#pragma once

// A vector path as a shape with custom geometry. A path that paints nothing writes nothing.

#include "analysis/content/content_walk.h"
#include "graphics/drawing.h"

namespace foliant {

/// Leaves out the segments of the block's path that have become table borders.
HRESULT WriteDocxFreeform(PageState& page, const TextBlock& block, const DocxAnchor& anchor);

/// `matrix` leads from the space of the item's content to page space.
HRESULT WritePptxFreeform(PageState& page, IContentItem& item, const Matrix& matrix,
                          double opacity);

}  // namespace foliant
