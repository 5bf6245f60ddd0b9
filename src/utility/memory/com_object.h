#pragma once

#include <atomic>
#include <type_traits>

#include "platform/com_ptr.h"
#include "utility/memory/containers.h"

namespace foliant {

/// IUnknown for a class that implements `Interfaces`: it lives on the memory manager's heap, counts
/// its references and frees itself with the last. Make one with MakeCom.
template <typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(const GUID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(Offer<Interfaces>(iid, object) || ...)) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  uint32_t AddRef() override { return ++references_; }

  uint32_t Release() override {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  static void* operator new(size_t size) { return Allocator<std::byte>().allocate(size); }
  static void operator delete(void* block) { MemFree(block); }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  template <typename Interface>
  bool Offer(const GUID& iid, void** object) {
    const bool matches = iid == Interface::kIid || iid == IUnknown::kIid ||
                         (std::is_base_of_v<IDispatch, Interface> && iid == IDispatch::kIid);
    if (matches) *object = static_cast<Interface*>(this);
    return matches;
  }

  std::atomic<uint32_t> references_ = 1;
};

/// Throws std::bad_alloc.
template <typename T, typename... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments) {
  return ComPtr<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace foliant
