#pragma once

// Blocks that have a BlockHeader: medium blocks, process-heap blocks and page blocks.

#include "utility/memory/heap_layout.h"

namespace foliant {

struct TierChoice {
  BlockTier tier;
  uint32_t mediumClass = 0;
};

/// What a request of `size` bytes takes with its header.
constexpr size_t BlockSizeFor(size_t size) {
  return RoundUp(size, kBlockAlignment) + sizeof(BlockHeader);
}

TierChoice MemBlockTier(size_t blockSize);

inline BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

inline BlockTier TierOf(const BlockHeader& header) {
  return static_cast<BlockTier>(header.tierTag - BlockHeader::kTierTagBase);
}

/// Without a `heap` there are no medium blocks.
void* AllocateLargeBlock(SharedHeap* heap, size_t size);
/// Resizes a process-heap or page block within its tier. Null, with `block` unchanged, on failure.
void* ResizeLargeBlock(void* block, size_t size);
/// Ignores a block of no known tier.
void FreeLargeBlock(SharedHeap* heap, void* block);

}  // namespace foliant
