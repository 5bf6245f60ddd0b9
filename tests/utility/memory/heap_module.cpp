// A module with its own copy of the memory manager.

#include "utility/memory/heap_module.h"

#include "utility/memory/containers.h"
#include "utility/memory/diagnostics.h"
#include "utility/memory/shared_heap.h"
#include "utility/system/module_info.h"

namespace foliant {

/// Needs the heap from before the module's other static objects are made until they are gone.
const Vector<int> heldWhileLoaded(10);

extern "C" [[gnu::visibility("default")]] const HeapModule heapModule = {
    MemAlloc, MemFree, []() -> const void* { return AttachedHeap(); }, CountLiveBlocks,
    IsModuleDll};

}  // namespace foliant
