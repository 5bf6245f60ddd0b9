#pragma once

#include "platform/com_ptr.h"

namespace foliant {

/// Calls a getter whose failure leaves the caller with `preset`: `Ask(page, &IPage::GetMatrix)`.
template <typename Object, typename Interface, typename Value>
Value Ask(Object& object, HRESULT (Interface::*getter)(Value*),
          std::type_identity_t<Value> preset = {}) {
  (object.*getter)(&preset);
  return preset;
}

/// Calls a getter that gives an object; null when it fails.
template <typename Object, typename Interface, typename Value>
ComPtr<Value> AskObject(Object& object, HRESULT (Interface::*getter)(Value**)) {
  ComPtr<Value> value;
  if (Failed((object.*getter)(value.Put()))) value.Reset();
  return value;
}

}  // namespace foliant
