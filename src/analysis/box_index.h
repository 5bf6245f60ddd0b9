#pragma once

#include <algorithm>
#include <span>

#include "geometry/rect.h"
#include "utility/function_ref.h"
#include "utility/memory/containers.h"

namespace foliant {

/// Finds the boxes near a place without looking at all of them. Boxes are known by their position
/// in the list that the index was made from.
class BoxIndex {
 public:
  /// The boxes are normalised.
  explicit BoxIndex(std::span<const RectF> boxes);

  /// Whether `test` holds for any box that touches `area`. It is asked in no particular order.
  bool AnyTouching(const RectF& area, FunctionRef<bool(uint32_t)> test) const;

  /// The boxes that touch `area`, ascending.
  Vector<uint32_t> Touching(const RectF& area) const;

 private:
  struct Entry {
    RectF box;
    uint32_t position;
  };

  void Build(size_t node, std::span<Entry> entries);
  bool Search(size_t node, std::span<const Entry> entries, const RectF& area,
              FunctionRef<bool(uint32_t)> test) const;

  /// A balanced tree: node n holds a range of entries, and nodes 2n and 2n + 1 its halves.
  Vector<Entry> entries_;
  Vector<RectF> bounds_;
};

template <typename Items, typename GetBox>
BoxIndex IndexOf(const Items& items, GetBox getBox) {
  Vector<RectF> boxes(items.size());
  std::ranges::transform(items, boxes.begin(), getBox);
  return BoxIndex(boxes);
}

/// Of blocks or regions.
template <typename Item>
BoxIndex IndexOf(const Vector<Owned<Item>>& items) {
  return IndexOf(items, &Item::box);
}

}  // namespace foliant
