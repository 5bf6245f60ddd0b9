#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Crops the chunk to the rows and columns that the selected text reaches. It does nothing unless
/// text is selected.
HRESULT TrimGridToSelection(PageState& page, const TableRegion& region, GridChunk& chunk);

}  // namespace foliant
