#pragma once

// The page allocator. Sizes are multiples of the page size.

#include <cstddef>

namespace foliant::platform {

/// Writable and filled with zeros; null when memory is short.
void* CommitPages(size_t size);
/// Keeps the content and may move it. Null, with the pages as they were, when memory is short.
void* ResizePages(void* pages, size_t size, size_t newSize);
void ReleasePages(void* pages, size_t size);

}  // namespace foliant::platform
