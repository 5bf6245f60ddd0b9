/*
 * Opens, counts and closes the heap that the modules of a process share. The named mutex orders
 * attaching and detaching, so that one module builds the heap and the last one tears it down,
 * while heap.lock guards the chunk lists within. A module that gets no mutex or mapping stays
 * without a heap.
 */
#include "utility/memory/shared_heap.h"

#include <cstdio>
#include <memory>

#include "utility/memory/medium.h"
#include "utility/memory/pool.h"
#include "utility/system/processor.h"
#include "utility/system/system_info.h"

namespace foliant {
namespace {

/// Part of the objects' names: modules share a heap only when they agree on its layout.
constexpr int kLayoutMajor = 1;
constexpr int kLayoutMinor = 10;

/// The pool's lists come first, since its chunks may be medium blocks.
template <typename Visit>
void ForEachList(SharedHeap& heap, Visit visit) {
  const platform::ScopedLock lock(heap.lock);
  for (auto& pool : heap.pools) {
    for (size_t i = 0; i < pool.first.size(); ++i) visit(ChunkList(pool, i));
  }
  for (size_t i = 0; i < heap.medium.first.size(); ++i) visit(ChunkList(heap.medium, i));
}

SharedHeap* OpenHeap(const char* name) {
  auto handle = platform::NamedMapping::Create(name, sizeof(HeapMapping));
  auto* const mapping = static_cast<HeapMapping*>(handle.View());
  if (!mapping) return nullptr;
  // New mapping memory is zero, so a null view marks the first module to come here. Later ones may
  // see the mapping at another address, yet return the first one's, so that all use the same
  // pointers.
  if (!mapping->view) {
    mapping->view = mapping;
    mapping->handle = handle.Detach();
    SharedHeapInit(mapping->heap);
  }
  return &mapping->view->heap;
}

void CloseHeap(SharedHeap& heap) {
  SharedHeapDestroy(heap);
  platform::AbandonTrackedBlocks();
  auto* const start = reinterpret_cast<std::byte*>(&heap) - offsetof(HeapMapping, heap);
  // Takes over the handle that OpenHeap detached and lets go of it at the end of the scope, so the
  // heap must be done with by then.
  const platform::NamedMapping last(reinterpret_cast<HeapMapping*>(start)->handle);
}

}  // namespace

void SharedHeapAttach(HeapAttachment& attachment) {
  DetectProcessor();
  LoadSystemInfo();

  attachment = {};
  auto& name = attachment.name;
  // Process 0x1234 gets s.vqlrt.mks.--.1.10.1234 for the mutex; the mapping's name differs only in
  // its first letter, m.
  std::snprintf(name.data(), name.size(), "s.vqlrt.mks.%s%s.%d.%d.%X", "-", "-", kLayoutMajor,
                kLayoutMinor, platform::GetCurrentProcessId());
  attachment.mutex = platform::NamedMutex::Create(name.data());
  if (!attachment.mutex.IsOpen()) return;

  name[0] = 'm';
  const platform::ScopedLock lock(attachment.mutex);
  attachment.heap = OpenHeap(name.data());
  if (attachment.heap) ++attachment.heap->useCount;
}

void SharedHeapDetach(HeapAttachment& attachment) {
  // Moved to a local declared before the lock, so that the lock is released before the mutex goes.
  platform::NamedMutex mutex = std::move(attachment.mutex);
  const platform::ScopedLock lock(mutex);
  SharedHeap* const heap = std::exchange(attachment.heap, nullptr);
  if (heap && --heap->useCount == 0) CloseHeap(*heap);
}

void SharedHeapInit(SharedHeap& heap) { InitPoolClasses(*std::construct_at(&heap)); }

void SharedHeapDestroy(SharedHeap& heap) {
  ForEachList(heap, [&heap](auto list) {
    for (auto* chunk = list.TakeAll(); chunk;) {
      // Steps on before the release, because the next pointer goes with the chunk.
      ReleaseChunk(heap, *std::exchange(chunk, chunk->next));
    }
  });
}

void SharedHeapTrim(SharedHeap& heap) {
  ForEachList(heap, [&heap](auto list) {
    if (auto* spare = list.TakeSpare()) ReleaseChunk(heap, *spare);
  });
}

void SharedHeapTrim() {
  if (SharedHeap* heap = AttachedHeap()) SharedHeapTrim(*heap);
}

}  // namespace foliant
