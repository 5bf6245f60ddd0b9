#include "analysis/content/stacking.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/box_index.h"

namespace foliant {
namespace {

/// Flow blocks that come closer than this overlap.
constexpr float kOverlapMarginX = 1;
constexpr float kOverlapMarginY = 2;
constexpr float kMinFlowSide = 3;

/// The blocks that must go, in order, when the smallest one that overlaps another goes again and
/// again. By then all smaller ones are gone or clear of the rest, so only larger ones can decide.
Vector<uint32_t> FindOverlapping(const BlockList& blocks) {
  const auto size = [&](uint32_t position) {
    return std::pair(blocks[position]->box.Area(), position);
  };
  const BoxIndex index = IndexOf(blocks);
  Vector<uint32_t> positions(blocks.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::erase_if(positions, [&](uint32_t position) {
    const RectF reach = blocks[position]->box.Inflated(kOverlapMarginX, kOverlapMarginY);
    return !index.AnyTouching(reach, [&](uint32_t other) {
      return size(other) > size(position) && blocks[other]->box.Overlaps(reach);
    });
  });
  std::ranges::sort(positions, {}, size);
  return positions;
}

void TakeOutOfFlow(PageState& page, std::span<const uint32_t> positions) {
  SortedBlockInserter placed(page.objectBlocks);
  for (const uint32_t position : positions) placed.Insert(std::move(page.textBlocks[position]));
  placed.Finish();
  std::erase(page.textBlocks, nullptr);
}

/// A rendered form leaves its text to the flow, and the walk does not meet that text.
void PutFormsBehindText(PageState& page) {
  const BoxIndex flow = IndexOf(page.textBlocks);
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    const auto isCovered = [&](uint32_t text) {
      return page.textBlocks[text]->box.Overlaps(block->box);
    };
    if (block->kind == BlockKind::Form && block->coverage == 0 &&
        flow.AnyTouching(block->box, isCovered)) {
      block->coverage = -1;
    }
  }
}

}  // namespace

void ComputeStacking(PageState& page) {
  if (page.objectBlocks.empty()) return;
  const BoxIndex index = IndexOf(page.paintedText, &PaintedText::box);
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    const RectF box = block->kind == BlockKind::Text ? block->itemBox : block->box;
    index.AnyTouching(box, [&](uint32_t position) {
      const PaintedText& text = page.paintedText[position];
      const double shared = box.Intersection(text.box).Area();
      block->coverage += block->zOrder < text.zOrder ? -shared : shared;
      return false;
    });
    if (block->mixes) block->coverage = -std::abs(block->coverage);
  }
  PutFormsBehindText(page);
}

void ResolveBlockOverlaps(PageState& page) {
  TakeOutOfFlow(page, FindOverlapping(page.textBlocks));
}

void RemoveOverlappingBlocks(PageState& page) {
  for (const uint32_t position : FindOverlapping(page.textBlocks))
    page.textBlocks[position]->merged = true;
}

void MoveSmallTextBlocks(PageState& page) {
  if (page.textBlocks.size() < 2) return;
  Vector<uint32_t> small;
  for (auto position = static_cast<uint32_t>(page.textBlocks.size()); position-- > 0;) {
    const RectF& box = page.textBlocks[position]->box;
    if (box.Width() < kMinFlowSide || box.Height() < kMinFlowSide) small.push_back(position);
  }
  TakeOutOfFlow(page, small);
}

}  // namespace foliant
