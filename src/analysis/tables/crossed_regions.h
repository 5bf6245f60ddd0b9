#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Removes the regions that flow text runs through too often: they are drawings, not tables.
void DropRegionsCrossedByText(PageState& page);

}  // namespace foliant
