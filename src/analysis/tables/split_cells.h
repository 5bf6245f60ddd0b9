#pragma once

#include "analysis/box_index.h"
#include "analysis/page_state.h"
#include "analysis/tables/grid_edges.h"

namespace foliant {

/// Adds undrawn rulings where blocks stand side by side in one cell, and where such columns end.
/// S_FALSE when there is no such place.
HRESULT SplitCellsByText(PageState& page, TableRegion& region, const GridEdges& edges,
                         const BoxIndex& cellBlocks);

/// Adds undrawn rulings along the column edges that text parts, so that no cell spans them: those
/// with text in a row on both sides, up to the next edge that parts them already, and none running
/// across. The grid's edges stay as they are.
/// S_FALSE when there is no such edge.
HRESULT KeepColumnsThatTextParts(PageState& page, TableRegion& region, const GridEdges& edges,
                                 const BoxIndex& cellBlocks);

}  // namespace foliant
