#pragma once

#include "writers/docx/body_writer.h"

namespace foliant {

/// Writes the table of a flow block after the gap above it. A table that leaves room at a side
/// floats, and empty paragraphs keep its height free; any other stands in the flow.
HRESULT WriteDocxTableBlock(PageState& page, DocxBodyWriter& body, TextBlock& block, FlowBox& flow);

}  // namespace foliant
