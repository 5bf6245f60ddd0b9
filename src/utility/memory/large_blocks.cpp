#include "utility/memory/large_blocks.h"

#include <cstdlib>
#include <new>

#include "platform/pages.h"
#include "utility/memory/medium.h"

namespace foliant {
namespace {

constexpr size_t kMaxProcessHeapBlock = 0xF0000;
/// How much smaller than a medium block a request may be and still get one.
constexpr size_t kMediumBand = 512;
constexpr size_t kNewPageBlockUnit = 0x10000;
constexpr size_t kResizedPageBlockUnit = 0x1000;

void* WriteHeader(void* memory, size_t blockSize, BlockTier tier) {
  if (!memory) return nullptr;
  const auto tag = static_cast<uint16_t>(BlockHeader::kTierTagBase + static_cast<uint16_t>(tier));
  return new (memory) BlockHeader{0, blockSize - sizeof(BlockHeader), tag, BlockHeader::kMark} + 1;
}

size_t BlockSizeOf(const BlockHeader& header) { return header.usableSize + sizeof(BlockHeader); }

}  // namespace

TierChoice MemBlockTier(size_t blockSize) {
  if (blockSize > kMaxProcessHeapBlock) return {BlockTier::Page};
  for (uint32_t i = 0; i < kMediumBlockSizes.size(); ++i) {
    if (blockSize <= kMediumBlockSizes[i] && blockSize + kMediumBand >= kMediumBlockSizes[i]) {
      return {BlockTier::Medium, i};
    }
  }
  return {BlockTier::ProcessHeap};
}

void* AllocateLargeBlock(SharedHeap* heap, size_t size) {
  const size_t blockSize = BlockSizeFor(size);
  const auto [tier, mediumClass] = MemBlockTier(blockSize);
  if (tier == BlockTier::Medium) {
    void* const memory = heap ? TakeMediumBlock(*heap, mediumClass) : nullptr;
    return WriteHeader(memory, kMediumBlockSizes[mediumClass], tier);
  }
  if (tier == BlockTier::Page) {
    const size_t committed = RoundUp(blockSize, kNewPageBlockUnit);
    return WriteHeader(platform::CommitPages(committed), committed, tier);
  }
  return WriteHeader(std::malloc(blockSize), blockSize, tier);
}

void* ResizeLargeBlock(void* block, size_t size) {
  BlockHeader& header = HeaderOf(block);
  const size_t blockSize = BlockSizeFor(size);
  if (TierOf(header) == BlockTier::ProcessHeap) {
    return WriteHeader(std::realloc(&header, blockSize), blockSize, BlockTier::ProcessHeap);
  }
  const size_t committed = RoundUp(blockSize, kResizedPageBlockUnit);
  void* const memory = platform::ResizePages(&header, BlockSizeOf(header), committed);
  return WriteHeader(memory, committed, BlockTier::Page);
}

void FreeLargeBlock(SharedHeap* heap, void* block) {
  BlockHeader& header = HeaderOf(block);
  const BlockTier tier = TierOf(header);
  if (tier == BlockTier::ProcessHeap) std::free(&header);
  if (tier == BlockTier::Page) platform::ReleasePages(&header, BlockSizeOf(header));
  if (tier == BlockTier::Medium && heap) GiveBackMediumBlock(*heap, &header);
}

}  // namespace foliant
