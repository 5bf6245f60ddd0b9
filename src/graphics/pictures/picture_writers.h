#pragma once

// Items as a picture: an image as it is where that is possible, otherwise rendered by the host.

#include "analysis/content/content_walk.h"
#include "graphics/drawing.h"
#include "graphics/pictures/picture.h"

namespace foliant {

/// For a placed block that is neither text nor a plain path.
HRESULT WriteDocxPicture(PageState& page, PictureStore& store, const TextBlock& block,
                         const DocxAnchor& anchor);

/// A picture that has been made, as a placed block.
void EmitDocxPicture(PageState& page, const TextBlock& block, const DocxAnchor& anchor,
                     const Picture& picture);

/// For a placed block of the page's own text that is drawn mirrored: its glyphs as pictures.
HRESULT WriteDocxTextPictures(PageState& page, PictureStore& store, const TextBlock& block,
                              const DocxAnchor& anchor);

/// `kind` is that of the items: paths and text are rendered at the resolution for text, and only an
/// image can stay as it is. For a whole page it is ItemKind::Form.
HRESULT WritePptxPicture(PageState& page, PictureStore& store, const ContentLevel& level,
                         ItemKind kind, std::span<const uint32_t> indices);
void EmitPptxPicture(PageState& page, const Picture& picture);

}  // namespace foliant
