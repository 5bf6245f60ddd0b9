#pragma once

#include <optional>

#include "analysis/box_index.h"
#include "host/content_services.h"

namespace foliant {

/// The areas of a page's link regions by place, so that a character is tested only against the
/// regions near it. Regions are known by their position in the page's list, which only grows.
class LinkAreaIndex {
 public:
  /// Takes in the regions listed since it was last made, once they are as many as those before.
  void Update(const Array<LinkRegion>& regions);

  /// Regions from here on are not in the index yet.
  uint32_t IndexedCount() const { return indexed_; }

  /// The last indexed region for which `holds` is true, asked only of regions with an area that
  /// touches `box` and of those that cannot be placed.
  std::optional<uint32_t> LastHolding(const RectF& box, FunctionRef<bool(uint32_t)> holds) const;

 private:
  uint32_t indexed_ = 0;
  std::optional<BoxIndex> areas_;
  /// The region of each area in the index.
  Vector<uint32_t> owners_;
  /// Regions without areas, which hold everything, and those with areas that are not finite.
  Vector<uint32_t> unplaced_;
};

}  // namespace foliant
