#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/bstr.h"
#include "utility/errors/guard.h"
#include "utility/memory/com_object.h"

namespace foliant::standalone {

/// While this lives, `hook` is asked before each call that the host serves on this thread. A
/// failure that it returns becomes the call's result, which is how tests stand in for a broken
/// host.
class ScopedCallHook {
 public:
  explicit ScopedCallHook(std::function<HRESULT()> hook)
      : hook_(std::move(hook)), outer_(std::exchange(current_, this)) {}
  ScopedCallHook(const ScopedCallHook&) = delete;
  ScopedCallHook& operator=(const ScopedCallHook&) = delete;
  ~ScopedCallHook() { current_ = outer_; }

  static HRESULT Ask() { return current_ ? current_->hook_() : S_OK; }

 private:
  static inline thread_local ScopedCallHook* current_ = nullptr;

  std::function<HRESULT()> hook_;
  ScopedCallHook* outer_;
};

/// The host's Guard: every method that the plug-in calls and that can fail runs its body here.
template <typename Body>
HRESULT Serve(Body&& body) noexcept {
  return Guard([&]() -> HRESULT {
    RETURN_IF_FAILED(ScopedCallHook::Ask());
    return std::forward<Body>(body)();
  });
}

/// Serves a getter of a plain value.
template <typename Value>
HRESULT Give(Value* out, const std::type_identity_t<Value>& value) noexcept {
  if (!out) return E_POINTER;
  return Serve([&] {
    *out = value;
    return S_OK;
  });
}

inline HRESULT GiveText(BSTR* out, std::u16string_view text) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  return Serve([&] {
    *out = Bstr(text).Detach();
    return S_OK;
  });
}

/// Serves a getter of the object, as a ComPtr, that `make` finds or makes.
template <typename Interface, typename Make>
HRESULT GiveMade(Interface** out, Make&& make) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  return Serve([&] { return std::forward<Make>(make)().CopyTo(out); });
}

/// Serves a getter of an object, which may be null.
template <typename Interface, typename Object>
HRESULT GiveObject(Interface** out, const ComPtr<Object>& object) noexcept {
  return GiveMade(out, [&] { return object; });
}

/// Serves a call that makes an `Object` of the arguments.
template <typename Object, typename Interface, typename... Arguments>
HRESULT GiveNew(Interface** out, Arguments&&... arguments) noexcept {
  return GiveMade(out, [&] { return MakeCom<Object>(std::forward<Arguments>(arguments)...); });
}

/// Serves a getter of the element at `index` of a list of values or of objects.
template <typename Out, typename List>
HRESULT GiveAt(Out* out, const List& list, size_t index) noexcept {
  if (index >= list.size()) return E_INVALIDARG;
  if constexpr (std::is_pointer_v<Out>) {
    return GiveObject(out, list[index]);
  } else {
    return Give(out, list[index]);
  }
}

/// Text from the plug-in, for which null is as good as empty.
constexpr std::u16string_view TextOf(const char16_t* text) { return text ? text : u""; }

/// Serves a setter of a text.
inline HRESULT Keep(std::u16string& field, const char16_t* text) noexcept {
  return Serve([&] {
    field = TextOf(text);
    return S_OK;
  });
}

}  // namespace foliant::standalone
