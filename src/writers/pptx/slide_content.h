#pragma once

// A content's items as shapes and pictures, in painting order.

#include "analysis/content/content_walk.h"
#include "writers/pptx/slide.h"

namespace foliant {

/// Text that stays editable is left to the text boxes.
HRESULT WritePptxContent(const Slide& slide, const ContentLevel& level, const Progress& progress);

/// The glyphs of a text item as shapes. S_FALSE, with nothing written, when it has no outlines.
HRESULT WritePptxObjectsInClip(const Slide& slide, const ContentLevel& level, IContentItem& text);

}  // namespace foliant
