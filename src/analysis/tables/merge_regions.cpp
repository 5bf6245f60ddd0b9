#include "analysis/tables/merge_regions.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "analysis/box_index.h"
#include "analysis/tables/disjoint_sets.h"
#include "analysis/tables/path_rulings.h"
#include "analysis/tables/rulings.h"

namespace foliant {
namespace {

/// Moves the rulings of each set into its first region, and shows both regions to `onMerge`.
void Gather(RegionList& regions, DisjointSets& sets,
            FunctionRef<void(TableRegion& first, const TableRegion& other)> onMerge) {
  for (uint32_t position = 0; position < regions.size(); ++position) {
    if (sets.FirstOf(position) == position) continue;
    TableRegion& first = *regions[sets.FirstOf(position)];
    const Owned<TableRegion> other = std::move(regions[position]);
    first.rulings.insert(first.rulings.end(), other->rulings.begin(), other->rulings.end());
    first.box = first.box.Union(other->box);
    onMerge(first, *other);
  }
  std::erase(regions, nullptr);
}

/// Whether each box is the same as one before it.
Vector<bool> RepeatedBoxes(const Vector<RectF>& boxes) {
  // Not a number has no order, and an infinite box may not overlap itself.
  Vector<uint32_t> order;
  for (uint32_t position = 0; position < boxes.size(); ++position) {
    const RectF& box = boxes[position];
    if (std::isfinite(box.left + box.top + box.right + box.bottom)) order.push_back(position);
  }
  std::ranges::sort(order, {}, [&](uint32_t position) {
    const RectF& box = boxes[position];
    return std::tuple(box.left, box.top, box.right, box.bottom, position);
  });
  Vector<bool> repeated(boxes.size());
  for (size_t i = 1; i < order.size(); ++i) {
    repeated[order[i]] = boxes[order[i]] == boxes[order[i - 1]];
  }
  return repeated;
}

/// In points: how far short of the sides of a frame a fill may stop and still fill its row.
constexpr float kMostFillInset = 2 * kRulingTolerance;

/// The box that one filled path outlines, and nothing else does.
const TextBlock* LoneFill(const TableRegion& region) {
  const TextBlock* source = region.rulings.empty() ? nullptr : region.rulings.front().source;
  const bool lone = std::ranges::all_of(region.rulings, [&](const RulingItem& ruling) {
    return ruling.source == source && ruling.noLine && ruling.fillSide != FillSide::None;
  });
  return lone ? source : nullptr;
}

bool IsWithin(float inner, float outer) {
  return inner >= outer - kRulingTolerance && inner <= outer + kMostFillInset;
}

/// Whether `fill` lies inside `frame` and stops short of its sides across `vertical` lines.
bool SpansAcross(const RectF& fill, const RectF& frame, bool vertical) {
  const RectF inside = frame.Inflated(kRulingTolerance, kRulingTolerance);
  if (!inside.Contains(fill)) return false;
  return vertical ? IsWithin(fill.top, frame.top) && IsWithin(frame.bottom, fill.bottom)
                  : IsWithin(fill.left, frame.left) && IsWithin(frame.right, fill.right);
}

/// Stretches the sides along the band to the frame's, and keeps the others from parting cells.
void ReachFrame(TableRegion& fill, const RectF& frame, bool vertical) {
  for (RulingItem& ruling : fill.rulings) {
    if (ruling.vertical != vertical) {
      ruling.mergedAway = true;
    } else if (vertical) {
      ruling.box.top = frame.top;
      ruling.box.bottom = frame.bottom;
    } else {
      ruling.box.left = frame.left;
      ruling.box.right = frame.right;
    }
  }
  fill.box = vertical ? RectF{fill.box.left, frame.top, fill.box.right, frame.bottom}
                      : RectF{frame.left, fill.box.top, frame.right, fill.box.bottom};
}

}  // namespace

void JoinInsetFills(RegionList& regions) {
  struct Band {
    uint32_t fill;
    uint32_t frame;
    bool vertical;
  };
  const BoxIndex index = IndexOf(regions);
  Vector<Band> bands;
  for (uint32_t position = 0; position < regions.size(); ++position) {
    const RectF& fill = regions[position]->box;
    if (!LoneFill(*regions[position])) continue;
    for (const uint32_t other : index.Touching(fill)) {
      const RectF& frame = regions[other]->box;
      if (other == position || LoneFill(*regions[other])) continue;
      if (SpansAcross(fill, frame, false) || SpansAcross(fill, frame, true)) {
        bands.push_back({position, other, !SpansAcross(fill, frame, false)});
        break;
      }
    }
  }
  // One shaded box may be a banner; it takes shaded rows, or columns, to make a table.
  const auto fellows = [&](const Band& band) {
    return std::ranges::count_if(bands, [&](const Band& other) {
      return other.frame == band.frame && other.vertical == band.vertical;
    });
  };
  DisjointSets sets(regions.size());
  for (const Band& band : bands) {
    if (fellows(band) < 2) continue;
    ReachFrame(*regions[band.fill], regions[band.frame]->box, band.vertical);
    sets.Unite(band.fill, band.frame);
  }
  Gather(regions, sets, [](TableRegion& first, const TableRegion& other) {
    first.zOrder = std::max(first.zOrder, other.zOrder);
    first.outlineOnly = false;
  });
}

HRESULT MergeTouchingRegions(RegionList& regions, const Progress& progress) {
  Vector<RectF> boxes;
  Vector<uint32_t> owners;
  for (uint32_t position = 0; position < regions.size(); ++position) {
    for (const RulingItem& ruling : regions[position]->rulings) boxes.push_back(ruling.box);
    owners.resize(boxes.size(), position);
  }

  const BoxIndex index(boxes);
  // A ruling drawn again where one is already, as the pixels of a picture drawn as rectangles are,
  // touches what the first one there touches, and that one has met them all, this one too.
  const Vector<bool> repeated = RepeatedBoxes(boxes);
  DisjointSets sets(regions.size());
  for (uint32_t ruling = 0; ruling < boxes.size(); ++ruling) {
    if (repeated[ruling]) continue;
    const RectF reach = boxes[ruling].Inflated(kThinRuling, kThinRuling);
    index.AnyTouching(reach, [&](uint32_t other) {
      if (other > ruling && reach.Overlaps(boxes[other])) sets.Unite(owners[ruling], owners[other]);
      return false;
    });
    RETURN_IF_FAILED(progress.CheckProgressCancel());
  }
  Gather(regions, sets, [](TableRegion& first, const TableRegion& other) {
    first.zOrder = std::max(first.zOrder, other.zOrder);
    first.outlineOnly = false;
  });
  return S_OK;
}

void MergeOverlappingRegions(RegionList& regions) {
  // A united box may reach regions that none of its parts did.
  for (size_t count = 0; count != regions.size();) {
    count = regions.size();
    const BoxIndex index = IndexOf(regions);
    DisjointSets sets(count);
    for (uint32_t position = 0; position < count; ++position) {
      const RectF& box = regions[position]->box;
      for (const uint32_t other : index.Touching(box)) {
        if (box.Overlaps(regions[other]->box)) sets.Unite(position, other);
      }
    }

    Set<TableRegion*> grown;
    Gather(regions, sets, [&](TableRegion& first, const TableRegion&) { grown.insert(&first); });
    for (TableRegion* region : grown) {
      region->SortRulings();
      region->JoinCollinearRulings();
    }
  }
}

}  // namespace foliant
