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
  if (!std::exchange(pointee.bareInterface, false)) ++pointee.level;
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
    case TypeKind::Interface: return {.type = VT_UNKNOWN, .bareInterface = true};
    case TypeKind::Dispatch: return {.type = VT_DISPATCH, .bareInterface = true};
    case TypeKind::Alias: return ResolveTypeDesc(attributes.alias);
    default: return {};
  }
}

}  // namespace foliant
