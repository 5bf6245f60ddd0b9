#pragma once

#include "geometry/rect.h"
#include "job/progress.h"
#include "utility/memory/containers.h"

namespace foliant {

/// Items that will be one picture.
struct ItemGroup {
  /// Normalised. For images, in the pixels of the run's first image; otherwise as `visibleBox`.
  RectD box;
  /// Normalised, in the content's space.
  RectF visibleBox;
  Vector<uint32_t> itemIndices;
  /// That of the first item: the picture stands where that was painted.
  int32_t zOrder = 0;
};

using ItemGroupArray = Vector<ItemGroup>;

/// Merges groups whose common box is little larger than the two together, until none are left.
HRESULT MergeCrowdedGroups(ItemGroupArray& groups, const Progress& progress);

/// Merges groups that share a whole edge, as the strips and tiles of one image do, until none are
/// left.
HRESULT MergeAlignedGroups(ItemGroupArray& groups, const Progress& progress);

}  // namespace foliant
