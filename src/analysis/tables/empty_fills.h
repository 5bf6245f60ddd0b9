#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Takes out of the regions the edges of the white boxes that lie behind or meet a picture and hold
/// no text, and the regions that this leaves without rulings. Such a box shows as no more than the
/// paper: a table's cells hold text, and the boxes that tile a page of pictures would make a grid
/// of empty white cells over them. The lines that a box strokes stay, and so do the white fills of
/// a ruled table, whose empty cells share edges with the rest.
void DropEdgesOfEmptyWhiteBoxes(PageState& page);

}  // namespace foliant
