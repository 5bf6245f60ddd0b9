#pragma once

// Items as a picture: an image as it is where that is possible, otherwise rendered by the host.

#include "analysis/content/content_walk.h"
#include "graphics/drawing.h"
#include "graphics/pictures/picture_store.h"

namespace foliant {

/// For a placed block that is neither text nor a plain path.
HRESULT WriteDocxPicture(PageState& page, PictureStore& store, const TextBlock& block,
                         const DocxAnchor& anchor);

/// `kind` is that of the items: paths and text are rendered at the resolution for text, and only an
/// image can stay as it is. For a whole page it is ItemKind::Form.
HRESULT WritePptxPicture(PageState& page, PictureStore& store, const ContentLevel& level,
                         ItemKind kind, std::span<const uint32_t> indices);

}  // namespace foliant
