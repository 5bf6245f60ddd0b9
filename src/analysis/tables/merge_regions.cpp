#include "analysis/tables/merge_regions.h"

#include "analysis/box_index.h"
#include "analysis/tables/disjoint_sets.h"
#include "analysis/tables/path_rulings.h"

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

}  // namespace

HRESULT MergeTouchingRegions(RegionList& regions, const Progress& progress) {
  Vector<RectF> boxes;
  Vector<uint32_t> owners;
  for (uint32_t position = 0; position < regions.size(); ++position) {
    for (const RulingItem& ruling : regions[position]->rulings) boxes.push_back(ruling.box);
    owners.resize(boxes.size(), position);
  }

  const BoxIndex index(boxes);
  DisjointSets sets(regions.size());
  for (uint32_t ruling = 0; ruling < boxes.size(); ++ruling) {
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
