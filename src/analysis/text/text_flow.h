#pragma once

// Lays the flow blocks out as sets of columns, one set below the other. Heights are y of page
// space.

#include "analysis/text/flow_writer.h"
#include "utility/function_ref.h"

namespace foliant {

/// Sets `pageMargins` to the free space around the flow blocks, up to a limit.
HRESULT ComputePageMargins(PageState& page);

/// Gets the columns of a set, from left to right, which reach from `top` down to `lower`. It marks
/// the blocks that it is done with `flowDone`, and may move `lower`, where the next set will start.
using ColumnSetHandler = FunctionRef<HRESULT(Vector<LineGroup>& columns, float top, float& lower)>;

/// Groups the flow blocks that are neither `merged` nor `atFoot` into column sets, from the top of
/// the page downward.
HRESULT GroupIntoColumnSets(PageState& page, const Progress& progress, ColumnSetHandler handle);

/// Writes the blocks at the page's foot at their place, and on a slide all its text, then groups
/// the flow blocks and writes them. Text that finds no place stays unwritten.
HRESULT LayoutTextFlow(PageState& page, FlowWriter& writer);

/// Writes one column set into the heights of `span`, whose `bottom` moves to the lowest position
/// reached. In a sheet every block is written, whatever its place.
HRESULT WriteLineGroups(PageState& page, FlowWriter& writer, Vector<LineGroup>& columns,
                        FlowBox& span);

/// The blocks of a column that have something to write between two heights, in twips from the top
/// of the page. `bottom` moves to where the last of them ends.
HRESULT FitColumnBlocks(const PageState& page, const LineGroup& column, int32_t top,
                        int32_t& bottom, Vector<TextBlock*>& fitting);

/// Takes a block that is done out of its column, and says so; any other is cut off at `upperY`.
bool FinishColumnBlock(TextBlock& block, LineGroup& column, float upperY);

}  // namespace foliant
