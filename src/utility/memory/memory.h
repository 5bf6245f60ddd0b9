#pragma once

// The memory manager. Small blocks come from a pool of size classes, buffers of about 16, 32 and
// 64 KB from medium chunks, others from the process heap and very large ones from whole pages. Any
// module of the process may free a block of any other.

#include <cstddef>

namespace foliant {

/// A 16-byte aligned block, not zeroed. Null for size 0 and when memory is short.
[[nodiscard]] void* MemAlloc(size_t size);
void MemFree(void* block);
/// On failure the result is null and `block` stays as it was. May move even when it shrinks.
[[nodiscard]] void* MemRealloc(void* block, size_t size);
/// As MemRealloc, but a block that holds the new size with little slack stays where it is.
[[nodiscard]] void* MemResize(void* block, size_t size);

// With "Zero", the bytes that a call adds read as zero, provided that the block has only been
// through such calls. With "Set1", small blocks come from the pool's second set of lists.

[[nodiscard]] void* MemAllocZero(size_t size);
[[nodiscard]] void* MemAllocSet1(size_t size);
[[nodiscard]] void* MemAllocZeroSet1(size_t size);
[[nodiscard]] void* MemReallocZero(void* block, size_t size);
[[nodiscard]] void* MemReallocSet1(void* block, size_t size);
[[nodiscard]] void* MemReallocZeroSet1(void* block, size_t size);
[[nodiscard]] void* MemResizeZero(void* block, size_t size);
[[nodiscard]] void* MemResizeSet1(void* block, size_t size);
[[nodiscard]] void* MemResizeZeroSet1(void* block, size_t size);

}  // namespace foliant
