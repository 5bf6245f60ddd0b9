#include "analysis/content/item_groups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/box_index.h"

namespace foliant {
namespace {

/// How much larger than its two parts a merged group may be.
constexpr double kCrowdedGrowth = 1.3;
/// In pixels.
constexpr double kEdgeTolerance = 0.5;
/// Rounding the three areas adds at most 1.3 times 1 and 0.5: 1.8 over the area of the parts.
constexpr double kRoundingGrowth = 1.8;
/// Rounding at most doubles an area that counts, and two areas rounded to nothing never crowd.
constexpr double kMostCrowdedGrowth = 3.6;
/// Widens each reach a little, against the rounding of what it is worked out from.
constexpr double kReachSlack = 1.001;
constexpr double kFloatLimit = std::numeric_limits<float>::max();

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

/// Two boxes with a gap between them are crowded only while the gap is less than (k - 1) times the
/// sum of their widths, and the same for heights, where k is how much larger the whole may be than
/// the parts. Each box reaches its own share of that, with the k of its own area.
RectD CrowdedReach(const RectD& box) {
  const double k = std::min(kMostCrowdedGrowth, kCrowdedGrowth + kRoundingGrowth / box.Area());
  const double reach = (k - 1) * kReachSlack;
  return box.Inflated(reach * box.Width(), reach * box.Height());
}

RectD EdgeReach(const RectD& box) { return box.Inflated(2 * kEdgeTolerance, 2 * kEdgeTolerance); }

/// The nearest float, toward `towards`; within the largest finite floats.
float RoundedTowards(double value, float towards) {
  const auto near = static_cast<float>(std::clamp(value, -kFloatLimit, kFloatLimit));
  const bool wrongSide = towards < 0 ? near > value : near < value;
  return wrongSide ? std::nextafter(near, towards) : near;
}

/// The float box that holds `box`.
RectF Outward(const RectD& box) {
  return {RoundedTowards(box.left, -kFloatLimit), RoundedTowards(box.top, -kFloatLimit),
          RoundedTowards(box.right, kFloatLimit), RoundedTowards(box.bottom, kFloatLimit)};
}

/// The groups after one, in order, that lie within the reach of that one as it grows. Each is
/// given once; a group that grows is looked around again in an area that grows by half.
class LaterGroups {
 public:
  LaterGroups(const BoxIndex& reaches, uint32_t position) : reaches_(reaches), last_(position) {}

  std::optional<uint32_t> Next(const RectD& reach) {
    if (!searched_ || !searched_->Contains(reach)) {
      searched_ = reach.Inflated(reach.Width() / 2, reach.Height() / 2);
      found_ = reaches_.Touching(Outward(*searched_));
      next_ = std::ranges::upper_bound(found_, last_);
    }
    if (next_ == found_.end()) return std::nullopt;
    last_ = *next_++;
    return last_;
  }

 private:
  const BoxIndex& reaches_;
  uint32_t last_;
  std::optional<RectD> searched_;
  Vector<uint32_t> found_;
  Vector<uint32_t>::const_iterator next_;
};

/// Lets each group absorb the later ones that belong to it, trying each once, in order, against the
/// group as it has grown by then. Groups whose reaches do not touch cannot belong together.
template <typename Belong, typename Reach>
HRESULT MergeOnce(ItemGroupArray& groups, Belong belong, Reach reachOf, const Progress& progress) {
  const BoxIndex reaches =
      IndexOf(groups, [&](const ItemGroup& group) { return Outward(reachOf(group.box)); });
  for (uint32_t position = 0; position < groups.size(); ++position) {
    ItemGroup& group = groups[position];
    if (IsAbsorbed(group)) continue;
    LaterGroups later(reaches, position);
    for (auto other = later.Next(reachOf(group.box)); other;
         other = later.Next(reachOf(group.box))) {
      ItemGroup& candidate = groups[*other];
      if (!IsAbsorbed(candidate) && belong(group.box, candidate.box)) Absorb(group, candidate);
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
    RETURN_IF_FAILED(MergeOnce(groups, AreCrowded, CrowdedReach, progress));
  }
  return S_OK;
}

HRESULT MergeAlignedGroups(ItemGroupArray& groups, const Progress& progress) {
  for (size_t before = 0; before != groups.size();) {
    before = groups.size();
    RETURN_IF_FAILED(MergeOnce(groups, AreStacked, EdgeReach, progress));
    RETURN_IF_FAILED(MergeOnce(groups, AreSideBySide, EdgeReach, progress));
  }
  return S_OK;
}

}  // namespace foliant
