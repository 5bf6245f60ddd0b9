#pragma once

// Owning slots by hand, for records whose layout leaves no place for an owner type.

#include <cstddef>
#include <utility>

#include "platform/bstr.h"
#include "platform/com.h"
#include "utility/memory/memory.h"

namespace foliant {

template <typename T>
void FreeAndNull(T*& slot) {
  MemFree(std::exchange(slot, nullptr));
}

/// A block of the memory manager with its size.
struct Buffer {
  void* block = nullptr;
  size_t size = 0;

  void Free() {
    if (block) MemFree(std::exchange(*this, {}).block);
  }
};

/// Neither clears the slot.
inline void ReleaseComPtr(IUnknown* slot) {
  if (slot) slot->Release();
}
inline void FreeBstr(BSTR slot) { SysFreeString(slot); }

/// The new reference is taken before the old one goes, which may be what keeps `object` alive.
template <typename Interface>
Interface* AssignComPtr(Interface*& slot, std::type_identity_t<Interface>* object) {
  if (slot == object) return slot;
  Interface* const old = std::exchange(slot, object);
  if (object) object->AddRef();
  ReleaseComPtr(old);
  return slot;
}

}  // namespace foliant
