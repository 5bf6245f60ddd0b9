/*
 * Sorts boxes into a balanced tree by halving the list at the median centre, so that a search can
 * pass over whole halves whose common bounds miss the area. The tree lies in two arrays: the
 * reordered entries, and the bounds by node number. No node stores its range of entries, so Build
 * and Search must halve in exactly the same way. Nothing changes after construction.
 */
#include "analysis/box_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace foliant {
namespace {

constexpr size_t kLeafSize = 8;
constexpr size_t kRoot = 1;

bool HasNoNan(const RectF& box) { return !std::isnan(box.left + box.right + box.top + box.bottom); }

}  // namespace

BoxIndex::BoxIndex(std::span<const RectF> boxes) {
  entries_.reserve(boxes.size());
  for (uint32_t position = 0; position < boxes.size(); ++position) {
    // NaN would break the ordering that nth_element relies on. Kept entries carry their position
    // in the caller's list, which skipping and reordering would otherwise lose.
    if (HasNoNan(boxes[position])) entries_.push_back({boxes[position], position});
  }
  if (entries_.empty()) return;
  // Room for the deepest level, with slot 0 unused. 20 entries give bit_ceil(20 / 8 + 1) = 4 and
  // so 8 slots: they split into 10 and 10, then into four leaves of 5 at nodes 4 to 7.
  bounds_.resize(2 * std::bit_ceil(entries_.size() / kLeafSize + 1));
  Build(kRoot, entries_);
}

void BoxIndex::Build(size_t node, std::span<Entry> entries) {
  RectF bounds = entries.front().box;
  RectF centres = RectF::Around(bounds.Centre());
  for (const Entry& entry : entries) {
    bounds = bounds.Union(entry.box);
    centres = centres.Including(entry.box.Centre());
  }
  bounds_[node] = bounds;
  if (entries.size() <= kLeafSize) return;

  const auto axis = centres.Width() > centres.Height() ? &PointF::x : &PointF::y;
  const size_t half = entries.size() / 2;
  // Only the split matters, not a full sort. Since it goes by count, boxes with one common centre
  // are halved too and the recursion ends.
  std::ranges::nth_element(entries, entries.begin() + static_cast<ptrdiff_t>(half), {},
                           [axis](const Entry& entry) { return entry.box.Centre().*axis; });
  Build(2 * node, entries.first(half));
  Build(2 * node + 1, entries.subspan(half));
}

bool BoxIndex::AnyTouching(const RectF& area, FunctionRef<bool(uint32_t)> test) const {
  return !entries_.empty() && Search(kRoot, entries_, area, test);
}

Vector<uint32_t> BoxIndex::Touching(const RectF& area) const {
  Vector<uint32_t> found;
  AnyTouching(area, [&](uint32_t position) {
    found.push_back(position);
    // Answering false keeps the search going, so that it meets every touching box.
    return false;
  });
  std::ranges::sort(found);
  return found;
}

bool BoxIndex::Search(size_t node, std::span<const Entry> entries, const RectF& area,
                      FunctionRef<bool(uint32_t)> test) const {
  if (!bounds_[node].Touches(area)) return false;
  if (entries.size() <= kLeafSize) {
    return std::ranges::any_of(entries, [&](const Entry& entry) {
      return entry.box.Touches(area) && test(entry.position);
    });
  }
  const size_t half = entries.size() / 2;
  return Search(2 * node, entries.first(half), area, test) ||
         Search(2 * node + 1, entries.subspan(half), area, test);
}

}  // namespace foliant
