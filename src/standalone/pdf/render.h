#pragma once

#include <span>

#include "standalone/pdf/item_filter.h"
#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// Draws items of the content, in painting order, over what the pixmap holds. Takes time for those
/// items only. What cannot be drawn is left out. Throws WorkCancelled.
void DrawItems(const Content& content, std::span<const uint32_t> indices, ItemFilter& filter,
               const Matrix& toPixels, fz_pixmap& pixmap);

/// A picture of the items with a transparent background, as IContentServices::RenderItems describes
/// it. `clip` is normalised. A picture that would be too large gets a lower resolution.
PixmapRef RenderItems(const Content& content, std::span<const uint32_t> indices, ItemFilter& filter,
                      const RectD& clip, const Matrix& toPixels);

/// A transparent RGB pixmap.
PixmapRef MakeCanvas(int width, int height);

}  // namespace foliant::standalone
