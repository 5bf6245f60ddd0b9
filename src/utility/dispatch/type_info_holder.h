#pragma once

#include "platform/com_ptr.h"
#include "platform/type_info.h"
#include "utility/dispatch/dispatch_map.h"

namespace foliant {

/// The type information of one dual interface, loaded on first use from the module's own type
/// library. In a module without one, every call gives the failure of loading it.
class TypeInfoHolder {
 public:
  constexpr explicit TypeInfoHolder(const GUID& iid) : iid_(iid) {}

  HRESULT GetTypeInfo(uint32_t index, ITypeInfo** info);
  HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids);

  /// Whether the member has needed the module's own invoker before.
  bool HasMember(DISPID member, InvokeKind kind) const;
  /// Null when there is no type information or no such member.
  const FUNCDESC* FindMemberDescription(DISPID member, InvokeKind kind);
  /// For the types of a description that FindMemberDescription gave.
  ResolvedType ResolveTypeDesc(const TYPEDESC& description);

 private:
  HRESULT Load();

  GUID iid_;
  ComPtr<ITypeInfo> info_;
  /// Borrows from `info_`, and so comes after it.
  Owned<DispatchMap> map_;
};

}  // namespace foliant
