#pragma once

#include "platform/com_base.h"
#include "platform/com_ptr.h"
#include "utility/memory/containers.h"

namespace foliant {

/// A COM object on the memory manager's heap, which frees itself with its last reference. Make one
/// with MakeCom.
template <typename... Interfaces>
class ComObject : public ComBase<Interfaces...> {
 public:
  static void* operator new(size_t size) { return Allocator<std::byte>().allocate(size); }
  static void operator delete(void* block) { MemFree(block); }

 protected:
  ComObject() = default;
  ~ComObject() override = default;
};

/// Throws std::bad_alloc.
template <typename T, typename... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments) {
  return ComPtr<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace foliant
