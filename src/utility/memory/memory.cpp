#include "utility/memory/memory.h"

#include <cstdlib>

namespace foliant {

void* MemAlloc(size_t size) { return size ? std::malloc(size) : nullptr; }
void MemFree(void* block) { std::free(block); }
void* MemRealloc(void* block, size_t size) { return std::realloc(block, size ? size : 1); }
void* MemResize(void* block, size_t size) { return MemRealloc(block, size); }

}  // namespace foliant
