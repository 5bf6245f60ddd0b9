#pragma once

#include "platform/type_info.h"
#include "utility/dispatch/type_info_holder.h"

namespace foliant {

/// What IDispatch::Invoke was asked. Every pointer may be null.
struct DispatchCall {
  DISPID member = 0;
  uint16_t flags = 0;  ///< InvokeKind bits; the lowest one counts.
  DISPPARAMS* parameters = nullptr;
  VARIANT* result = nullptr;
  EXCEPINFO* exception = nullptr;
  /// Receives the index, from the first parameter, of an argument that cannot be coerced.
  uint32_t* wrongArgument = nullptr;
};

/// Calls a member of `object`, the interface that `holder` describes: by the type information when
/// that can, else through the virtual table with arguments coerced here.
HRESULT DispatchInvoke(TypeInfoHolder& holder, IDispatch& object, const DispatchCall& call);

/// Turns a VT_LPWSTR result, whose text it frees with CoTaskMemFree, into a VT_BSTR.
HRESULT ConvertResultString(VARIANT& result);

}  // namespace foliant
