/*
 * Routes requests to the pool or to the large-block tiers and resizes blocks in place where it
 * can. The public functions that allocate or resize differ just in a Variant and a Fit, and meet
 * in Allocate and Reallocate. The tier of an existing block is read from the bytes in front of it,
 * not from its size. Pool elements need the shared heap; without it, small requests too go to
 * AllocateLargeBlock.
 */
#include "utility/memory/memory.h"

#include <algorithm>
#include <cstring>

#include "platform/allocation_probe.h"
#include "utility/memory/large_blocks.h"
#include "utility/memory/pool.h"
#include "utility/memory/shared_heap.h"

namespace foliant {
namespace {

using platform::allocationProbe;

// Leaves BlockSizeFor room to round up and add a header without wrapping size_t.
constexpr size_t kMaxRequest = INT64_MAX;
/// The slack up to which MemResize leaves a block alone.
constexpr size_t kSmallSlack = 1024;
constexpr size_t kSmallPageSlack = 0x10000;

// The set matters to pool elements only, and a move takes the set of the call, not that of the old
// block.
struct Variant {
  PoolSet set = PoolSet::Set0;
  bool zero = false;
};

constexpr Variant kPlain;
constexpr Variant kZero{.zero = true};
constexpr Variant kSet1{.set = PoolSet::Set1};
constexpr Variant kZeroSet1{.set = PoolSet::Set1, .zero = true};

enum class Fit { Tight, Loose };

struct ModuleAttachment : HeapAttachment {
  ModuleAttachment() { SharedHeapAttach(*this); }
  ~ModuleAttachment() { SharedHeapDetach(*this); }
};

// Made before every other static object of the module, and so destroyed after them.
[[gnu::init_priority(101)]] ModuleAttachment attachment;

bool FitsPool(size_t size) { return size <= kMaxPoolRequest && attachment.heap; }

BlockTier TierOfBlock(void* block) {
  return IsPoolElement(block) ? BlockTier::Pool : TierOf(HeaderOf(block));
}

size_t UsableSize(void* block) {
  return IsPoolElement(block) ? PoolElementSize(TagOf(block)) : HeaderOf(block).usableSize;
}

/// Opens `size` bytes of the block to the caller, of which the first `kept` have content.
void HandOver(void* block, size_t kept, size_t size, bool zero) {
  if (!zero && !platform::kAddressSanitizer) return;
  auto* const bytes = static_cast<std::byte*>(block);
  const size_t usable = UsableSize(block);
  platform::Unpoison(bytes, usable);
  // The slack too: the block may later grow into it without moving.
  if (zero) std::memset(bytes + kept, 0, usable - kept);
  platform::Poison(bytes + size, usable - size);
}

// Counts the blocks that go to callers, and MemFree counts them down. The pool's own chunks bypass
// this count.
void* TakeLargeBlock(size_t size) {
  void* const block = AllocateLargeBlock(attachment.heap, size);
  if (block) ++allocationProbe.largeBlocks;
  return block;
}

// Neither checks the size nor asks the probe, so Move can call it without a second RefusesRequest
// for the same request.
[[gnu::always_inline]] inline void* Take(size_t size, Variant variant) {
  void* const block =
      FitsPool(size) ? TakePoolElement(*attachment.heap, variant.set, size) : TakeLargeBlock(size);
  if (!block) return nullptr;
  platform::TrackBlock(block);
  HandOver(block, 0, size, variant.zero);
  return block;
}

[[gnu::always_inline]] inline void* Allocate(size_t size, Variant variant) {
  if (size == 0 || size > kMaxRequest || allocationProbe.RefusesRequest()) return nullptr;
  return Take(size, variant);
}

// With Fit::Tight only a pool element whose class would not change may stay: one of 28 bytes
// resized to 10 belongs in class 0 with 12 bytes, so it moves, while Fit::Loose leaves it. Larger
// blocks stay only with Fit::Loose, within the slack limits or, for page blocks, while the new
// size still belongs to the page tier.
bool CanStay(void* block, size_t size, Fit fit) {
  const size_t usable = UsableSize(block);
  if (size > usable) return false;
  const BlockTier tier = TierOfBlock(block);
  if (tier == BlockTier::Pool) {
    const SharedHeap* const heap = attachment.heap;
    return fit == Fit::Loose || (heap && heap->elementSizes[PoolClassOf(*heap, size)] == usable);
  }
  if (fit == Fit::Tight) return false;
  if (tier != BlockTier::Page) return usable - size <= kSmallSlack;
  return usable - size <= kSmallPageSlack || MemBlockTier(BlockSizeFor(size)).tier == tier;
}

// Medium blocks are ruled out because ResizeLargeBlock takes process-heap and page blocks only;
// they stay or move.
bool CanResizeWithinTier(void* block, size_t size) {
  const BlockTier tier = TierOfBlock(block);
  return tier != BlockTier::Medium && tier == MemBlockTier(BlockSizeFor(size)).tier;
}

void* ResizeWithinTier(void* block, size_t size) {
  // Untracked first, because the resize may give up the old address. On failure the old block is
  // tracked again.
  platform::UntrackBlock(block);
  void* const resized = ResizeLargeBlock(block, size);
  platform::TrackBlock(resized ? resized : block);
  return resized;
}

void* Move(void* block, size_t kept, size_t size, Variant variant) {
  void* const moved = Take(size, variant);
  if (!moved) return nullptr;
  std::memcpy(moved, block, kept);
  MemFree(block);
  return moved;
}

void* Reallocate(void* block, size_t size, Fit fit, Variant variant) {
  if (!block) return Allocate(size, variant);
  if (size > kMaxRequest || allocationProbe.RefusesRequest()) return nullptr;
  // Size 0 shrinks a live block to one byte instead of freeing it, so null still means failure.
  size = std::max<size_t>(size, 1);
  // Measured before any resize, after which UsableSize would tell the new room and zeroing would
  // start too late.
  const size_t kept = platform::AccessibleSize(block, std::min(UsableSize(block), size));

  if (!CanStay(block, size, fit)) {
    if (!CanResizeWithinTier(block, size)) return Move(block, kept, size, variant);
    block = ResizeWithinTier(block, size);
  }
  if (block) HandOver(block, kept, size, variant.zero);
  return block;
}

}  // namespace

SharedHeap* AttachedHeap() { return attachment.heap; }

void MemFree(void* block) {
  if (!block) return;
  platform::UntrackBlock(block);
  if (!IsPoolElement(block)) {
    --allocationProbe.largeBlocks;
    FreeLargeBlock(attachment.heap, block);
  } else if (attachment.heap) {
    // Once the module has detached there are no lists to return the element to, so it is left
    // alone.
    GiveBackPoolElement(*attachment.heap, block);
  }
}

void* MemAlloc(size_t size) { return Allocate(size, kPlain); }
void* MemAllocZero(size_t size) { return Allocate(size, kZero); }
void* MemAllocSet1(size_t size) { return Allocate(size, kSet1); }
void* MemAllocZeroSet1(size_t size) { return Allocate(size, kZeroSet1); }

void* MemRealloc(void* block, size_t size) { return Reallocate(block, size, Fit::Tight, kPlain); }
void* MemReallocZero(void* block, size_t size) {
  return Reallocate(block, size, Fit::Tight, kZero);
}
void* MemReallocSet1(void* block, size_t size) {
  return Reallocate(block, size, Fit::Tight, kSet1);
}
void* MemReallocZeroSet1(void* block, size_t size) {
  return Reallocate(block, size, Fit::Tight, kZeroSet1);
}

void* MemResize(void* block, size_t size) { return Reallocate(block, size, Fit::Loose, kPlain); }
void* MemResizeZero(void* block, size_t size) { return Reallocate(block, size, Fit::Loose, kZero); }
void* MemResizeSet1(void* block, size_t size) { return Reallocate(block, size, Fit::Loose, kSet1); }
void* MemResizeZeroSet1(void* block, size_t size) {
  return Reallocate(block, size, Fit::Loose, kZeroSet1);
}

}  // namespace foliant
