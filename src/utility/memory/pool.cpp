/*
 * Sets up the pool's size classes and adds its chunks, which are themselves blocks from
 * AllocateLargeBlock. A chunk holds its header, then the elements with their tags, then a free
 * stack of element numbers. Locking is left to the callers.
 */
#include "utility/memory/pool.h"

#include <algorithm>
#include <new>

#include "utility/memory/large_blocks.h"

namespace foliant {
namespace {

/// So many classes lie 16 bytes apart; the others 32.
constexpr uint32_t kFineClassCount = 32;
constexpr size_t kFirstChunkElements = 64;
constexpr size_t kMinChunkSize = 0x3FF0;
constexpr size_t kMaxChunkSize = 0xFFFF0;
constexpr size_t kMaxChunkElements = 0xFFF0;

/// An element with its tag and its place on the free stack.
constexpr size_t FootprintOf(size_t elementSize) {
  return elementSize + sizeof(ElementTag) + sizeof(uint16_t);
}

// The smallest element yields the most of them: 1048560 / 18 is 58253, which fits the 16-bit
// numbers and capacity.
static_assert(kMaxChunkSize / FootprintOf(12) <= kMaxChunkElements);

}  // namespace

// Sizes run 12, 28 and on to 508, then 540, 572 and on, so that element and tag together fill a
// multiple of 16. Map entry n stands for requests of up to 4n bytes: 13 bytes give entry 4, and 16
// exceeds 12, so class 1 serves them. Sizes grow faster than entries, so one step of the class per
// entry is enough.
void InitPoolClasses(SharedHeap& heap) {
  for (uint32_t i = 0; i < kPoolClassCount; ++i) {
    heap.elementSizes[i] = i < kFineClassCount ? 12 + 16 * i : 32 * i - 484;
  }
  uint32_t classIndex = 0;
  for (uint32_t entry = 0; entry < heap.classMap.size(); ++entry) {
    if (heap.elementSizes[classIndex] < 4 * entry) ++classIndex;
    heap.classMap[entry] = classIndex;
  }
}

PoolChunk* AppendPoolChunk(SharedHeap& heap, PoolSet set, uint32_t classIndex) {
  ChunkList list = PoolList(heap, set, classIndex);
  const PoolChunk* const last = list.Last();
  const size_t elementSize = heap.elementSizes[classIndex];
  const size_t wanted = last ? size_t{2} * last->capacity : kFirstChunkElements;
  const size_t size = std::clamp(sizeof(PoolChunk) + wanted * FootprintOf(elementSize),
                                 kMinChunkSize, kMaxChunkSize);
  // This may be a medium block, whose taking locks heap.lock again while the caller holds it, so
  // the lock has to allow re-entry.
  void* const memory = AllocateLargeBlock(&heap, size);
  if (!memory) return nullptr;

  PoolChunk& chunk = *new (memory) PoolChunk{
      .classIndex = classIndex,
      .set = set,
      .elementSize = static_cast<uint16_t>(elementSize),
      .stride = static_cast<uint16_t>(elementSize + sizeof(ElementTag)),
      .capacity = static_cast<uint16_t>((size - sizeof(PoolChunk)) / FootprintOf(elementSize)),
  };
  std::byte* const elementsEnd = ElementAt(chunk, chunk.capacity);
  chunk.freeStack = reinterpret_cast<uint16_t*>(elementsEnd);
  // No element has this number; the tag only closes the last element with a red zone like the
  // others.
  WriteTag(elementsEnd, chunk.capacity, chunk.stride);
  platform::Poison(&chunk.firstTag, sizeof(ElementTag) + size_t{chunk.capacity} * chunk.stride);
  list.Append(chunk);
  return &chunk;
}

void ReleaseChunk(SharedHeap& heap, PoolChunk& chunk) { FreeLargeBlock(&heap, &chunk); }

}  // namespace foliant
