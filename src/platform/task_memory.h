#pragma once

// Blocks that one module allocates and another frees.

#include <cstddef>
#include <memory>
#include <string_view>

namespace foliant {

/// Zeroed. Null when memory is short.
[[nodiscard]] void* CoTaskMemAlloc(size_t size);
void CoTaskMemFree(const void* block);

struct TaskMemoryDeleter {
  void operator()(const void* block) const { CoTaskMemFree(block); }
};

template <typename T>
using TaskMemory = std::unique_ptr<T, TaskMemoryDeleter>;

/// A copy with a terminating zero. Null when memory is short.
TaskMemory<char16_t> MakeTaskText(std::u16string_view text);

}  // namespace foliant
