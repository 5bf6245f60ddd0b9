#pragma once

// Which items the output formats can only show as a rendered picture.

#include <optional>

#include "host/content.h"

namespace foliant {

/// Whether a soft mask, a blend mode, a clip, the edge of `visible` or a pattern shapes the item.
/// `visible` is in the space of the item's content, which `matrix` maps to page space.
bool NeedsRendering(IContentItem& item, const Matrix& matrix, const RectF& visible);

/// Whether the item mixes its paint with what lies under it, by a blend mode or a soft mask. A
/// picture of it alone cannot show that.
bool MixesWithBackdrop(IContentItem& item);

/// Whether an image item's own pixels show what the page shows, so that it needs no rendering.
bool ImageStaysAsItIs(IContentItem& item, const Matrix& matrix, const RectF& visible);

/// Whether the clips in force leave the item whole.
bool IsClipHarmless(IContentItem& item, const Matrix& matrix);

/// The rectangle that a clipping path is, in its own space; nothing for any other shape.
std::optional<RectD> ClipElementRectangle(IContentItem& element);

/// Whether a path item is one outline that does not cross itself.
bool IsSimplePath(IContentItem& path);

/// The box around all points of a path item, in its own space; the zero box when it cannot be read.
RectD PathBounds(IContentItem& path);

}  // namespace foliant
