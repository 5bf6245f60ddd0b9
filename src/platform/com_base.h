#pragma once

#include <atomic>
#include <type_traits>

#include "platform/com.h"

namespace foliant {

/// IUnknown for a class that implements `Interfaces`: it counts its references and deletes itself
/// with the last. Where it lives is the derived class's choice.
template <typename... Interfaces>
class ComBase : public Interfaces... {
 public:
  ComBase(const ComBase&) = delete;
  ComBase& operator=(const ComBase&) = delete;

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

 protected:
  ComBase() = default;
  virtual ~ComBase() = default;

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

}  // namespace foliant
