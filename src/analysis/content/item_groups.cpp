#include "analysis/content/item_groups.h"

#include <cmath>

namespace foliant {
namespace {

/// How much larger than its two parts a merged group may be.
constexpr double kCrowdedGrowth = 1.3;
/// In pixels.
constexpr double kEdgeTolerance = 0.5;

double RoundedArea(const RectD& box) { return std::round(box.Area()); }

bool AreCrowded(const RectD& a, const RectD& b) {
  return RoundedArea(a.Union(b)) < kCrowdedGrowth * (RoundedArea(a) + RoundedArea(b));
}

bool Meet(double a, double b) { return std::abs(a - b) <= kEdgeTolerance; }

bool AreStacked(const RectD& a, const RectD& b) {
  return Meet(a.left, b.left) && Meet(a.right, b.right) &&
         (Meet(a.top, b.bottom) || Meet(a.bottom, b.top));
}

bool AreSideBySide(const RectD& a, const RectD& b) {
  return Meet(a.top, b.top) && Meet(a.bottom, b.bottom) &&
         (Meet(a.left, b.right) || Meet(a.right, b.left));
}

void Absorb(ItemGroup& group, ItemGroup& other) {
  group.box = group.box.Union(other.box);
  group.visibleBox = group.visibleBox.Union(other.visibleBox);
  group.itemIndices.insert(group.itemIndices.end(), other.itemIndices.begin(),
                           other.itemIndices.end());
  other.itemIndices.clear();
}

bool IsAbsorbed(const ItemGroup& group) { return group.itemIndices.empty(); }

/// Lets each group absorb the later ones that belong to it.
template <typename Belong>
HRESULT MergeOnce(ItemGroupArray& groups, Belong belong, const Progress& progress) {
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    if (IsAbsorbed(*group)) continue;
    for (auto later = group + 1; later != groups.end(); ++later) {
      if (!IsAbsorbed(*later) && belong(group->box, later->box)) Absorb(*group, *later);
    }
    RETURN_IF_FAILED(progress.CheckProgressCancel());
  }
  std::erase_if(groups, IsAbsorbed);
  return S_OK;
}

}  // namespace

HRESULT MergeCrowdedGroups(ItemGroupArray& groups, const Progress& progress) {
  for (size_t before = 0; before != groups.size();) {
    before = groups.size();
    RETURN_IF_FAILED(MergeOnce(groups, AreCrowded, progress));
  }
  return S_OK;
}

HRESULT MergeAlignedGroups(ItemGroupArray& groups, const Progress& progress) {
  for (size_t before = 0; before != groups.size();) {
    before = groups.size();
    RETURN_IF_FAILED(MergeOnce(groups, AreStacked, progress));
    RETURN_IF_FAILED(MergeOnce(groups, AreSideBySide, progress));
  }
  return S_OK;
}

}  // namespace foliant
