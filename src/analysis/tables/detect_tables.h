#pragma once

// A PDF has no tables, only lines and bars with text between them.

#include "analysis/page_state.h"

namespace foliant {

/// Fills `tableRegions` from the placed paths, and tells each path which of its commands have
/// become rulings. In a sheet, text in three or more columns is a table too.
HRESULT DetectTables(PageState& page);

/// Puts behind the text what a table would otherwise be hidden by: the paths that its rulings come
/// from, and the paths and images painted before it. Brings in front of the text the lines that
/// the page draws over a table's shaded cells, which the shading would hide.
void ExcludeObjectsUnderTables(PageState& page);

}  // namespace foliant
