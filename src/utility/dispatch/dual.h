#pragma once

#include "platform/com.h"
#include "utility/dispatch/dispatch_invoke.h"
#include "utility/dispatch/type_info_holder.h"

namespace foliant {

/// A dual interface with its four IDispatch methods filled in:
///
///     class Handler : public ComObject<Dual<IEventListener>, ICmdHandler> { ... };
template <typename Interface>
class Dual : public Interface {
 public:
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }

  HRESULT GetTypeInfo(uint32_t index, LCID /*locale*/, ITypeInfo** info) override {
    return holder_.GetTypeInfo(index, info);
  }

  HRESULT GetIDsOfNames(const GUID& /*iid*/, const char16_t* const* names, uint32_t count,
                        LCID /*locale*/, DISPID* ids) override {
    return holder_.GetIDsOfNames(names, count, ids);
  }

  HRESULT Invoke(DISPID member, const GUID& /*iid*/, LCID /*locale*/, uint16_t flags,
                 DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                 uint32_t* wrongArgument) override {
    return DispatchInvoke(holder_, *this,
                          {member, flags, parameters, result, exception, wrongArgument});
  }

 protected:
  ~Dual() = default;

 private:
  static inline TypeInfoHolder holder_{Interface::kIid};
};

}  // namespace foliant
