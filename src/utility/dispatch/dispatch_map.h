#pragma once

#include <utility>

#include "platform/type_info.h"
#include "utility/memory/containers.h"

namespace foliant {

/// A type with its aliases followed.
struct ResolvedType {
  VARTYPE type = VT_EMPTY;  ///< Empty when the type cannot be passed.
  uint32_t level = 0;       ///< How many pointers lead to it; that to an object does not count.
  /// An interface itself, where VT_UNKNOWN and VT_DISPATCH otherwise mean a pointer to one.
  bool bareInterface = false;
};

/// What the module's own invoker has learnt about one interface. It has no lock of its own.
class DispatchMap {
 public:
  /// `info` must outlive the map.
  explicit DispatchMap(ITypeInfo& info) : info_(info) {}

  /// Whether the member was asked for before, found or not.
  bool HasMember(DISPID member, InvokeKind kind) const;
  const FUNCDESC* FindMemberDescription(DISPID member, InvokeKind kind);

  ResolvedType ResolveTypeDesc(const TYPEDESC& description);
  ResolvedType ResolveUserType(HREFTYPE reference);

 private:
  ResolvedType LookUpUserType(HREFTYPE reference);

  ITypeInfo& info_;
  Map<std::pair<InvokeKind, DISPID>, const FUNCDESC*> members_;
  HashMap<HREFTYPE, ResolvedType> types_;
};

}  // namespace foliant
