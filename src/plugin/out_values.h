#pragma once

// Answering the host through an out-parameter. A null one gives E_POINTER.

#include <string_view>
#include <type_traits>

#include "platform/bstr.h"
#include "utility/errors/guard.h"
#include "utility/memory/com_object.h"

namespace foliant {

template <typename T>
HRESULT GiveValue(std::type_identity_t<T> value, T* out) {
  if (!out) return E_POINTER;
  *out = value;
  return S_OK;
}

inline HRESULT GiveText(std::u16string_view text, BSTR* out) {
  RETURN_IF_FAILED(GiveValue(nullptr, out));
  return Guard([&] { return GiveValue(Bstr(text).Detach(), out); });
}

/// Makes a new `Object`.
template <typename Object, typename Interface, typename... Arguments>
HRESULT GiveObject(Interface** out, const Arguments&... arguments) {
  RETURN_IF_FAILED(GiveValue(nullptr, out));
  return Guard([&] { return MakeCom<Object>(arguments...).CopyTo(out); });
}

}  // namespace foliant
