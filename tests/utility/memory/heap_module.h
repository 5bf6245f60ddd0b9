#pragma once

#include <cstddef>

namespace foliant {

/// What the test modules export under the name "heapModule".
struct HeapModule {
  void* (*allocate)(size_t size);
  void (*free)(void* block);
  const void* (*heap)();
  size_t (*countLiveBlocks)();
  bool (*isLibrary)();
};

}  // namespace foliant
