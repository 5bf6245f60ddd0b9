#pragma once

// In a sheet, text in columns is a table even without a line drawn.

#include "analysis/text/flow_writer.h"

namespace foliant {

/// Marks the blocks of a column set that end above `lower` as done. Three or more columns become a
/// region with an undrawn ruling after each column and under each line.
void BuildColumnGrid(PageState& page, std::span<const LineGroup> columns, float top, float lower);

/// Groups the flow blocks into column sets, and builds the grid of each.
HRESULT AddColumnGrids(PageState& page);

}  // namespace foliant
