/*
 * Orders blocks for reading and inserts new ones by binary search, either straight into a list or
 * through chunks that spare long moves. Both ways share one search, so they probe the same
 * positions. The chunked inserter owns the blocks from its constructor until Finish, which must
 * run to hand them back.
 */
#include "analysis/text_block.h"

#include <algorithm>
#include <iterator>

#include "utility/function_ref.h"

namespace foliant {
namespace {

constexpr float kOrderTolerance = 0.5F;
/// Blocks in a chunk of a SortedBlockInserter, and half the most that it holds.
constexpr size_t kChunkSize = 128;

// Equality does not carry over: 10.0 equals 10.4 and 10.4 equals 10.8, yet 10.0 is less than 10.8.
int Compare(float a, float b) {
  if (a < b - kOrderTolerance) return -1;
  return a > b + kOrderTolerance ? 1 : 0;
}

/// Where InsertTextBlockSorted puts `box` among `count` blocks, of which `boxAt` gives each box.
size_t ReadingOrderPlace(size_t count, const RectF& box, FunctionRef<const RectF&(size_t)> boxAt) {
  size_t place = 0;
  for (size_t end = count; place != end;) {
    const size_t middle = place + (end - place) / 2;
    const int order = CompareBoxesReadingOrder(boxAt(middle), box);
    // A zero order sets both ends to `middle`, which ends the search there.
    if (order <= 0) place = order < 0 ? middle + 1 : middle;
    if (order >= 0) end = middle;
  }
  return place;
}

}  // namespace

int CompareBoxesReadingOrder(const RectF& a, const RectF& b) {
  // The edges are passed swapped, so the higher one gives -1: 700 against 680 puts `a` first.
  // Which field is the upper edge is read from `a` alone.
  const int byHeight = a.top > a.bottom ? Compare(b.top, a.top) : Compare(b.bottom, a.bottom);
  return byHeight != 0 ? byHeight : Compare(a.left, b.left);
}

void InsertTextBlockSorted(BlockList& blocks, Owned<TextBlock> block) {
  const size_t place =
      ReadingOrderPlace(blocks.size(), block->box,
                        [&](size_t position) -> const RectF& { return blocks[position]->box; });
  blocks.insert(blocks.begin() + static_cast<ptrdiff_t>(place), std::move(block));
}

SortedBlockInserter::SortedBlockInserter(BlockList& blocks) : list_(blocks) {
  for (Owned<TextBlock>& block : blocks) {
    if (chunks_.empty() || chunks_.back().size() == kChunkSize) {
      starts_.push_back(count_);
      chunks_.emplace_back().reserve(kChunkSize);
    }
    chunks_.back().push_back(std::move(block));
    ++count_;
  }
  blocks.clear();
}

void SortedBlockInserter::Insert(Owned<TextBlock> block) {
  if (chunks_.empty()) {
    starts_.push_back(0);
    chunks_.emplace_back();
  }
  const size_t position = ReadingOrderPlace(count_, block->box, [&](size_t at) -> const RectF& {
    const Place place = Locate(at);
    return chunks_[place.chunk][place.offset]->box;
  });
  // A position equal to `count_` falls just past the last chunk's blocks, so this also appends.
  const Place place = Locate(position);
  BlockList& chunk = chunks_[place.chunk];
  chunk.insert(chunk.begin() + static_cast<ptrdiff_t>(place.offset), std::move(block));
  for (size_t later = place.chunk + 1; later < starts_.size(); ++later) ++starts_[later];
  ++count_;
  if (chunk.size() == 2 * kChunkSize) SplitChunk(place.chunk);
}

void SortedBlockInserter::Finish() {
  list_.reserve(list_.size() + count_);
  for (BlockList& chunk : chunks_) {
    for (Owned<TextBlock>& block : chunk) list_.push_back(std::move(block));
  }
  chunks_.clear();
  starts_.clear();
  count_ = 0;
}

SortedBlockInserter::Place SortedBlockInserter::Locate(size_t position) const {
  // With starts 0, 128 and 256, position 128 finds 256 and steps back to chunk 1, offset 0. The
  // first start must be 0, or there would be no chunk to step back to.
  const auto after = std::ranges::upper_bound(starts_, position);
  const auto chunk = static_cast<size_t>(after - starts_.begin()) - 1;
  return {chunk, position - starts_[chunk]};
}

void SortedBlockInserter::SplitChunk(size_t chunk) {
  BlockList upper;
  upper.reserve(kChunkSize);
  const auto middle = chunks_[chunk].begin() + kChunkSize;
  std::move(middle, chunks_[chunk].end(), std::back_inserter(upper));
  chunks_[chunk].erase(middle, chunks_[chunk].end());
  const auto next = static_cast<ptrdiff_t>(chunk) + 1;
  // This can move the chunks in memory, so a reference to one, like that in Insert, must not be
  // used afterwards.
  chunks_.insert(chunks_.begin() + next, std::move(upper));
  starts_.insert(starts_.begin() + next, starts_[chunk] + kChunkSize);
}

}  // namespace foliant
