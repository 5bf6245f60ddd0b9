/*
 * Finds what belongs to an element through the tag in front of it: number and stride lead back to
 * the chunk, which knows its class and set. Large blocks carry a mark where an element has its
 * stride, which tells the two apart. Fresh elements come from the handedOut count, returned ones
 * from a stack of numbers, and the heap's lock guards both.
 */
#pragma once

// The pool: blocks of up to kMaxPoolRequest bytes, in size classes. Taking and giving back are
// inline, because nearly every allocation of a conversion ends here.

#include "platform/sanitizer.h"
#include "utility/memory/chunk_list.h"

namespace foliant {

// Tags stay poisoned, which makes them the red zones between elements.

[[gnu::no_sanitize_address]] inline ElementTag TagOf(const void* block) {
  const ElementTag* const tag = static_cast<const ElementTag*>(block) - 1;
  // Returned as a copy, so that callers need not touch the poisoned tag itself.
  return {tag->number, tag->stride};
}

[[gnu::no_sanitize_address]] inline void WriteTag(void* element, uint16_t number, uint16_t stride) {
  ElementTag* const tag = static_cast<ElementTag*>(element) - 1;
  tag->number = number;
  tag->stride = stride;
}

// Reads the bytes in front of the block, so the address must be one that this memory manager gave
// out.
inline bool IsPoolElement(const void* block) { return TagOf(block).stride != BlockHeader::kMark; }

inline size_t PoolElementSize(ElementTag tag) { return tag.stride - sizeof(ElementTag); }

// Element 3 with a stride of 32 lies 96 bytes behind element 0, and the PoolChunk ends where
// element 0 begins.
inline PoolChunk& PoolChunkOfElement(void* element) {
  const ElementTag tag = TagOf(element);
  std::byte* const firstElement =
      static_cast<std::byte*>(element) - size_t{tag.number} * tag.stride;
  return reinterpret_cast<PoolChunk*>(firstElement)[-1];
}

inline std::byte* ElementAt(PoolChunk& chunk, size_t number) {
  return reinterpret_cast<std::byte*>(&chunk + 1) + number * chunk.stride;
}

// Only for sizes up to kMaxPoolRequest, as the index is not checked.
inline uint32_t PoolClassOf(const SharedHeap& heap, size_t size) {
  return heap.classMap[(size + 3) / 4];
}

inline ChunkList<PoolChunk> PoolList(SharedHeap& heap, PoolSet set, size_t classIndex) {
  return {heap.pools[static_cast<size_t>(set)], classIndex};
}

void InitPoolClasses(SharedHeap& heap);
/// Null when memory is short. The caller holds the lock.
PoolChunk* AppendPoolChunk(SharedHeap& heap, PoolSet set, uint32_t classIndex);
void ReleaseChunk(SharedHeap& heap, PoolChunk& chunk);

inline void* TakePoolElement(SharedHeap& heap, PoolSet set, size_t size) {
  const uint32_t classIndex = PoolClassOf(heap, size);
  const platform::ScopedLock lock(heap.lock);
  ChunkList list = PoolList(heap, set, classIndex);
  PoolChunk* const chunk = list.Current() ? list.Current() : AppendPoolChunk(heap, set, classIndex);
  if (!chunk) return nullptr;

  const bool fresh = chunk->freeDepth == 0;
  const uint16_t number = fresh ? chunk->handedOut++ : chunk->freeStack[--chunk->freeDepth];
  std::byte* const element = ElementAt(*chunk, number);
  // Written on first use only; the tag outlasts give-backs, so a reused element already has it.
  if (fresh) WriteTag(element, number, chunk->stride);
  list.NoteTaken(*chunk);
  return element;
}

inline void GiveBackPoolElement(SharedHeap& heap, void* element) {
  PoolChunk& chunk = PoolChunkOfElement(element);
  // Done before the push, or a thread that takes the element meanwhile would find it poisoned. The
  // stride also covers the next tag, which is poisoned anyway.
  platform::Poison(element, chunk.stride);
  const platform::ScopedLock lock(heap.lock);
  chunk.freeStack[chunk.freeDepth++] = TagOf(element).number;
  if (PoolChunk* surplus = PoolList(heap, chunk.set, chunk.classIndex).NoteGivenBack(chunk)) {
    ReleaseChunk(heap, *surplus);
  }
}

}  // namespace foliant
