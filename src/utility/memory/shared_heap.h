#pragma once

// One heap serves every module of the process. It lies in a named mapping, is built by the first
// module that attaches and torn down by the last that detaches.

#include <array>

#include "platform/sync.h"
#include "utility/memory/heap_layout.h"

namespace foliant {

/// A module's hold on the heap.
struct HeapAttachment {
  /// Null while detached, and when the system had no mutex or mapping to give.
  SharedHeap* heap = nullptr;
  std::array<char, 64> name{};
  platform::NamedMutex mutex;
};

void SharedHeapAttach(HeapAttachment& attachment);
void SharedHeapDetach(HeapAttachment& attachment);

/// The heap that this module is attached to from its load to its unload.
SharedHeap* AttachedHeap();

/// Builds an empty heap in place.
void SharedHeapInit(SharedHeap& heap);
/// Releases every chunk, whatever is still in it.
void SharedHeapDestroy(SharedHeap& heap);
/// Releases every spare chunk that is not the first of its class.
void SharedHeapTrim(SharedHeap& heap);
void SharedHeapTrim();

}  // namespace foliant
