#include "utility/dispatch/dispatch_invoke.h"

namespace foliant {

HRESULT DispatchInvoke(TypeInfoHolder& holder, IDispatch& object, const DispatchCall& call) {
  if ((call.flags & 0xF) == 0) return DISP_E_BADCALLEE;
  ComPtr<ITypeInfo> info;
  RETURN_IF_FAILED(holder.GetTypeInfo(0, info.Put()));
  return info->Invoke(&object, call.member, call.flags, call.parameters, call.result,
                      call.exception, call.wrongArgument);
}

}  // namespace foliant
