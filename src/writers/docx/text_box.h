#pragma once

#include "graphics/drawing.h"
#include "writers/docx/docx_document.h"

namespace foliant {

/// Writes a placed text block as a floating shape that is turned as the text is. Of upright text it
/// holds what lies in the block's box and has not been written; with none, there is no shape.
HRESULT WriteDocxTextBox(DocxDocument& document, PageState& page, const TextBlock& block,
                         const DocxAnchor& anchor);

}  // namespace foliant
