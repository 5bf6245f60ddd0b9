#pragma once

#include <cstddef>

namespace foliant {

/// A 16-byte aligned block, not zeroed. Null for size 0 and when memory is short.
[[nodiscard]] void* MemAlloc(size_t size);
void MemFree(void* block);
/// On failure the result is null and `block` stays as it was. May move even when it shrinks.
[[nodiscard]] void* MemRealloc(void* block, size_t size);
/// As MemRealloc, but a block that holds the new size with little slack stays where it is.
[[nodiscard]] void* MemResize(void* block, size_t size);

}  // namespace foliant
