#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "platform/com.h"

namespace foliant {

/// Owns one reference to a COM object.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  /// Takes a reference of its own.
  ComPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
  ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
  template <typename U>
  requires std::convertible_to<U*, T*> ComPtr(ComPtr<U> other) : object_(other.Detach()) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes over the reference that the caller holds.
  static ComPtr Adopt(T* object) {
    ComPtr owner;
    owner.object_ = object;
    return owner;
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const ComPtr&, const ComPtr&) = default;

  void Reset() {
    if (T* old = Detach()) old->Release();
  }

  /// Hands the reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(object_, nullptr); }

  /// An out-parameter; what was held is released first.
  T** Put() {
    Reset();
    return &object_;
  }

  /// Gives a new reference through a caller's out-parameter.
  template <typename U>
  HRESULT CopyTo(U** out) const {
    if (!out) return E_POINTER;
    *out = ComPtr(*this).Detach();
    return S_OK;
  }

 private:
  T* object_ = nullptr;
};

/// The interface `T` of `object`, or null when it has none or is null itself.
template <typename T>
ComPtr<T> QueryAs(IUnknown* object) {
  void* found = nullptr;
  if (!object || Failed(object->QueryInterface(T::kIid, &found))) return nullptr;
  return ComPtr<T>::Adopt(static_cast<T*>(found));
}

}  // namespace foliant
