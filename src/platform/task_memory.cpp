#include "platform/task_memory.h"

#include <cstdlib>

namespace foliant {

void* CoTaskMemAlloc(size_t size) { return std::calloc(size, 1); }

void CoTaskMemFree(const void* block) { std::free(const_cast<void*>(block)); }

TaskMemory<char16_t> MakeTaskText(std::u16string_view text) {
  TaskMemory<char16_t> copy(
      static_cast<char16_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t))));
  if (copy) text.copy(copy.get(), text.size());
  return copy;
}

}  // namespace foliant
