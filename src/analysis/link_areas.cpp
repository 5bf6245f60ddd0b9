#include "analysis/link_areas.h"

#include <algorithm>
#include <cmath>

namespace foliant {
namespace {

/// How far the box of an area is widened, in points, so that no corner that the float arithmetic of
/// QuadContainsPoint counts as inside lies beyond it; and more far from the origin, where floats
/// are coarser.
constexpr float kSlack = 1;
constexpr float kRelativeSlack = 1e-5F;

bool IsFinite(const RectF& box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) &&
         std::isfinite(box.bottom);
}

RectF Widened(const RectF& box) {
  const float far =
      std::max({std::abs(box.left), std::abs(box.top), std::abs(box.right), std::abs(box.bottom)});
  const float slack = kSlack + kRelativeSlack * far;
  return box.Inflated(slack, slack);
}

}  // namespace

void LinkAreaIndex::Update(const Array<LinkRegion>& regions) {
  const uint32_t count = regions.Count();
  if (count - indexed_ <= indexed_) return;

  Vector<RectF> boxes;
  owners_.clear();
  unplaced_.clear();
  for (uint32_t region = 0; region < count; ++region) {
    if (regions[region].quads.IsEmpty()) unplaced_.push_back(region);
    for (const Quad& area : regions[region].quads) {
      const RectF box = Widened(area.Bounds());
      if (IsFinite(box)) {
        boxes.push_back(box);
        owners_.push_back(region);
      } else if (unplaced_.empty() || unplaced_.back() != region) {
        unplaced_.push_back(region);
      }
    }
  }
  areas_.emplace(boxes);
  indexed_ = count;
}

std::optional<uint32_t> LinkAreaIndex::LastHolding(const RectF& box,
                                                   FunctionRef<bool(uint32_t)> holds) const {
  std::optional<uint32_t> last;
  const auto consider = [&](uint32_t region) {
    if ((!last || region > *last) && holds(region)) last = region;
  };
  if (areas_) {
    areas_->AnyTouching(box, [&](uint32_t area) {
      consider(owners_[area]);
      return false;
    });
  }
  std::ranges::for_each(unplaced_, consider);
  return last;
}

}  // namespace foliant
