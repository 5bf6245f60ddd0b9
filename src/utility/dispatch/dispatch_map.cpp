#include "utility/dispatch/dispatch_map.h"

#include "platform/com_ptr.h"

namespace foliant {

bool DispatchMap::HasMember(DISPID member, InvokeKind kind) const {
  return members_.contains({kind, member});
}

const FUNCDESC* DispatchMap::FindMemberDescription(DISPID member, InvokeKind kind) {
  const FUNCDESC*& description = members_[{kind, member}];
  if (!description) description = info_.GetFuncDesc(member, kind);
  return description;
}

ResolvedType DispatchMap::ResolveTypeDesc(const TYPEDESC& description) {
  if (description.type == VT_USERDEFINED) return ResolveUserType(description.reference);
  if (description.type != VT_PTR) return {description.type};

  ResolvedType pointee = ResolveTypeDesc(*description.pointee);
  // An interface is only ever held by pointer, so the first pointer to one is the value itself.
  const bool isInterface = description.pointee->type == VT_USERDEFINED &&
                           (pointee.type == VT_DISPATCH || pointee.type == VT_UNKNOWN);
  if (!isInterface) ++pointee.level;
  return pointee;
}

ResolvedType DispatchMap::ResolveUserType(HREFTYPE reference) {
  // The entry is made before the look-up, so that an alias of itself ends unresolved.
  const auto [entry, isNew] = types_.try_emplace(reference);
  if (!isNew) return entry->second;
  const ResolvedType resolved = LookUpUserType(reference);
  if (resolved.type == VT_EMPTY) {
    types_.erase(reference);
  } else {
    types_[reference] = resolved;
  }
  return resolved;
}

ResolvedType DispatchMap::LookUpUserType(HREFTYPE reference) {
  ComPtr<ITypeInfo> referenced;
  if (Failed(info_.GetRefTypeInfo(reference, referenced.Put()))) return {};
  const TYPEATTR& attributes = referenced->GetTypeAttr();
  switch (attributes.kind) {
    case TypeKind::Enum: return {VT_I4};
    case TypeKind::Interface: return {VT_UNKNOWN};
    case TypeKind::Dispatch: return {VT_DISPATCH};
    case TypeKind::Alias: return ResolveTypeDesc(attributes.alias);
    default: return {};
  }
}

}  // namespace foliant
