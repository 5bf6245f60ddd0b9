#pragma once

// From a region's rulings to rows and cells.
//
// Every merged range is a rectangle, and no two overlap. Its upper left cell has the spans; all its
// other cells name that one as their master.

#include "analysis/page_state.h"
#include "utility/function_ref.h"

namespace foliant {

/// Fills the region's `gridChunks`; with a text selection they are cropped to it, and may be left
/// without rows. It follows SplitBlocksAtTables, as the text in a cell may split it.
HRESULT BuildTableGrid(PageState& page, TableRegion& region);
HRESULT BuildAllTableGrids(PageState& page);

/// Hands each chunk that has cells to the format's writer, and builds the grid if it is missing.
HRESULT WriteTable(PageState& page, TableRegion& region,
                   FunctionRef<HRESULT(const GridChunk&)> writeChunk);

}  // namespace foliant
