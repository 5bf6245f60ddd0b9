#pragma once

// Makes room for the tables among the flow blocks.

#include "analysis/page_state.h"

namespace foliant {

/// Cuts the flow blocks at the edges of the tables. What lies inside goes to `cellBlocks`, and each
/// table becomes a flow block of its own.
HRESULT SplitBlocksAtTables(PageState& page);

/// Keeps the flow blocks, and the rulings of their tables, a point above the lower page edge.
void ClampBlocksToPageBottom(PageState& page);

}  // namespace foliant
