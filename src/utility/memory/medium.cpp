/*
 * Serves medium blocks from chunks that hold a header, a stack of pointers to returned slots, and
 * the slots themselves. Taking prefers a returned slot to a fresh one and appends a chunk when the
 * class has no current one. A slot's head names its chunk, so giving back needs only the block's
 * address. Counters, stacks and lists change under heap.lock.
 */
#include "utility/memory/medium.h"

#include <cstring>
#include <new>

#include "platform/pages.h"
#include "platform/sanitizer.h"
#include "utility/memory/chunk_list.h"

namespace foliant {
namespace {

constexpr size_t kStackEntrySize = sizeof(void*);

// Capacity counts a slot and its stack entry together, so the free stack has room for every slot
// at once and PushSlot needs no bounds check.
MediumChunk* AppendChunk(ChunkList<MediumChunk>& list, uint32_t classIndex) {
  auto* const memory = static_cast<std::byte*>(platform::CommitPages(MediumChunk::kSize));
  if (!memory) return nullptr;

  const uint32_t stride = kMediumBlockSizes[classIndex] + sizeof(MediumSlot);
  const uint32_t capacity =
      (MediumChunk::kSize - MediumChunk::kFreeStackOffset) / (stride + kStackEntrySize);
  const size_t slotsOffset =
      RoundUp(MediumChunk::kFreeStackOffset + capacity * kStackEntrySize, kBlockAlignment);
  auto* const chunk = new (memory) MediumChunk{
      .firstSlot = memory + slotsOffset,
      .freeStack = memory + MediumChunk::kFreeStackOffset,
      .classIndex = classIndex,
      .blockSize = kMediumBlockSizes[classIndex],
      .stride = stride,
      .capacity = capacity,
  };
  platform::Poison(chunk->firstSlot, MediumChunk::kSize - slotsOffset);
  list.Append(*chunk);
  return chunk;
}

// A slot's head stays poisoned, as the red zone behind the block before it.

[[gnu::no_sanitize_address]] MediumChunk* ChunkOf(const MediumSlot* slot) { return slot->chunk; }

// Runs only for a slot's first use. The chunk pointer written here outlasts give-backs, so PopSlot
// need not set it again.
[[gnu::no_sanitize_address]] MediumSlot* TakeFreshSlot(MediumChunk& chunk) {
  auto* const slot =
      reinterpret_cast<MediumSlot*>(chunk.firstSlot + size_t{chunk.handedOut++} * chunk.stride);
  slot->chunk = &chunk;
  return slot;
}

MediumSlot* PopSlot(MediumChunk& chunk) {
  MediumSlot* slot = nullptr;
  std::memcpy(&slot, chunk.freeStack + --chunk.freeDepth * kStackEntrySize, kStackEntrySize);
  return slot;
}

void PushSlot(MediumChunk& chunk, MediumSlot* slot) {
  std::memcpy(chunk.freeStack + chunk.freeDepth++ * kStackEntrySize, &slot, kStackEntrySize);
}

}  // namespace

void* TakeMediumBlock(SharedHeap& heap, uint32_t classIndex) {
  if (classIndex >= kMediumBlockSizes.size()) return nullptr;
  const platform::ScopedLock lock(heap.lock);
  ChunkList list(heap.medium, classIndex);
  MediumChunk* const chunk = list.Current() ? list.Current() : AppendChunk(list, classIndex);
  if (!chunk) return nullptr;

  MediumSlot* const slot = chunk->freeDepth > 0 ? PopSlot(*chunk) : TakeFreshSlot(*chunk);
  list.NoteTaken(*chunk);
  platform::Unpoison(slot + 1, chunk->blockSize);
  return slot + 1;
}

void GiveBackMediumBlock(SharedHeap& heap, void* block) {
  MediumSlot* const slot = static_cast<MediumSlot*>(block) - 1;
  MediumChunk* const chunk = ChunkOf(slot);
  if (!chunk) return;
  // Must come before the push, because another thread may take the slot as soon as the lock is
  // free, and poisoning would then hit a live block.
  platform::Poison(block, chunk->blockSize);

  const platform::ScopedLock lock(heap.lock);
  PushSlot(*chunk, slot);
  if (MediumChunk* surplus = ChunkList(heap.medium, chunk->classIndex).NoteGivenBack(*chunk)) {
    ReleaseChunk(heap, *surplus);
  }
}

// The unused parameter gives this the same form as the pool's ReleaseChunk, so that generic code
// can call either.
void ReleaseChunk(SharedHeap& /*heap*/, MediumChunk& chunk) {
  platform::ReleasePages(&chunk, MediumChunk::kSize);
}

}  // namespace foliant
