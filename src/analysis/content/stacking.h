#pragma once

// What lies over what, and what therefore cannot flow.

#include "analysis/page_state.h"

namespace foliant {

/// Gives each placed block its `coverage` by the text that CollectTextBlocks has met.
void ComputeStacking(PageState& page);

/// Moves flow blocks that overlap others to the placed blocks, the smallest first.
void ResolveBlockOverlaps(PageState& page);

/// Marks the blocks as `merged` that ResolveBlockOverlaps would move.
void RemoveOverlappingBlocks(PageState& page);

/// Moves flow blocks too narrow or too low to hold a line to the placed blocks.
void MoveSmallTextBlocks(PageState& page);

}  // namespace foliant
