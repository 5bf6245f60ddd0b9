#pragma once

#include <new>

#include "host/progress.h"
#include "platform/com_ptr.h"

namespace foliant {

/// For a step that may fail without harm to the rest, such as reading one damaged item: only a lack
/// of memory and the user's cancel stay failures, and any other failure becomes S_FALSE.
constexpr HRESULT Tolerate(HRESULT result) {
  return Succeeded(result) || result == E_OUTOFMEMORY || result == kProgressCancelled ? result
                                                                                      : S_FALSE;
}

/// Whether a call has succeeded, for a caller that has no result code of its own. A lack of memory
/// is no answer: it throws std::bad_alloc.
inline bool Answered(HRESULT result) {
  if (result == E_OUTOFMEMORY) throw std::bad_alloc();
  return Succeeded(result);
}

/// Calls a getter whose failure leaves the caller with `preset`: `Ask(page, &IPage::GetMatrix)`.
template <typename Object, typename Interface, typename Value>
Value Ask(Object& object, HRESULT (Interface::*getter)(Value*),
          std::type_identity_t<Value> preset = {}) {
  Answered((object.*getter)(&preset));
  return preset;
}

/// Calls a getter that gives an object; null when it fails.
template <typename Object, typename Interface, typename Value>
ComPtr<Value> AskObject(Object& object, HRESULT (Interface::*getter)(Value**)) {
  ComPtr<Value> value;
  if (!Answered((object.*getter)(value.Put()))) value.Reset();
  return value;
}

/// Calls a getter that gives a text; empty when it fails.
template <typename Object, typename Interface>
Bstr AskText(Object& object, HRESULT (Interface::*getter)(BSTR*)) {
  Bstr text;
  return Answered((object.*getter)(text.Put())) ? std::move(text) : Bstr();
}

}  // namespace foliant

/// Leaves the calling function when `call` fails, with what Tolerate makes of the failure.
#define PASS_OVER_IF_FAILED(call)                                                  \
  do {                                                                             \
    if (const ::foliant::HRESULT failure_ = (call); ::foliant::Failed(failure_)) { \
      return ::foliant::Tolerate(failure_);                                        \
    }                                                                              \
  } while (false)
