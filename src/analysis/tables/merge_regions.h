#pragma once

// Regions that belong together become one, in the place of the first of them.

#include "analysis/tables/table_region.h"
#include "job/progress.h"

namespace foliant {

/// Unites the regions whose rulings touch, be it through others.
HRESULT MergeTouchingRegions(RegionList& regions, const Progress& progress);

/// Unites regions until no two boxes overlap, and joins their rulings.
void MergeOverlappingRegions(RegionList& regions);

}  // namespace foliant
