#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Takes the edges of white boxes that hold no text out of the regions, and the regions that this
/// leaves without rulings. Such a box shows as no more than the paper: a table's cells hold text,
/// and the boxes that tile a page of pictures would make a grid of empty white cells over them.
/// The lines that a box strokes stay.
void DropEdgesOfEmptyWhiteBoxes(PageState& page);

}  // namespace foliant
