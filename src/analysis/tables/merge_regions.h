#pragma once

// Regions that belong together become one, in the place of the first of them.

#include "analysis/tables/table_region.h"
#include "job/progress.h"

namespace foliant {

/// Unites the regions whose rulings touch, be it through others.
HRESULT MergeTouchingRegions(RegionList& regions, const Progress& progress);

/// A filled box that stops a little short of two opposite sides of a region around it, as the
/// shading of a row or a column often does, joins that region as if it reached them: its long
/// sides part the region, and its short ones part nothing but keep their fill.
void JoinInsetFills(RegionList& regions);

/// Unites regions until no two boxes overlap, and joins their rulings.
void MergeOverlappingRegions(RegionList& regions);

}  // namespace foliant
