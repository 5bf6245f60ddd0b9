#pragma once

// A vector path as a shape with custom geometry. A path that paints nothing writes nothing.

#include "analysis/content/content_walk.h"
#include "graphics/drawing.h"

namespace foliant {

/// One shape of all the block's paths. Leaves out the segments that have become table borders.
HRESULT WriteDocxFreeform(PageState& page, const TextBlock& block, const DocxAnchor& anchor);

/// One shape of paths that paint alike (see path_paint.h), of which there is at least one.
/// `matrix` leads from the space of their content to page space.
HRESULT WritePptxFreeform(PageState& page, std::span<const ComPtr<IContentItem>> items,
                          const Matrix& matrix, double opacity);

}  // namespace foliant
