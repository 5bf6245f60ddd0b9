#include "analysis/text_block.h"

namespace foliant {
namespace {

constexpr float kOrderTolerance = 0.5F;

int Compare(float a, float b) {
  if (a < b - kOrderTolerance) return -1;
  return a > b + kOrderTolerance ? 1 : 0;
}

}  // namespace

int CompareBoxesReadingOrder(const RectF& a, const RectF& b) {
  const int byHeight = a.top > a.bottom ? Compare(b.top, a.top) : Compare(b.bottom, a.bottom);
  return byHeight != 0 ? byHeight : Compare(a.left, b.left);
}

void InsertTextBlockSorted(BlockList& blocks, Owned<TextBlock> block) {
  auto place = blocks.begin();
  for (auto end = blocks.end(); place != end;) {
    const auto middle = place + (end - place) / 2;
    const int order = CompareBoxesReadingOrder((*middle)->box, block->box);
    if (order <= 0) place = order < 0 ? middle + 1 : middle;
    if (order >= 0) end = middle;
  }
  blocks.insert(place, std::move(block));
}

}  // namespace foliant
