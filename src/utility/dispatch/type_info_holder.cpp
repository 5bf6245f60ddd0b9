#include "utility/dispatch/type_info_holder.h"

#include <mutex>

namespace foliant {
namespace {

/// Guards every holder of the module.
std::mutex moduleLock;

}  // namespace

HRESULT TypeInfoHolder::GetTypeInfo(uint32_t index, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  const std::scoped_lock lock(moduleLock);
  RETURN_IF_FAILED(Load());
  return info_.CopyTo(info);
}

HRESULT TypeInfoHolder::GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) {
  ComPtr<ITypeInfo> info;
  RETURN_IF_FAILED(GetTypeInfo(0, info.Put()));
  return info->GetIDsOfNames(names, count, ids);
}

bool TypeInfoHolder::HasMember(DISPID member, InvokeKind kind) const {
  const std::scoped_lock lock(moduleLock);
  return map_ && map_->HasMember(member, kind);
}

const FUNCDESC* TypeInfoHolder::FindMemberDescription(DISPID member, InvokeKind kind) {
  const std::scoped_lock lock(moduleLock);
  if (Failed(Load())) return nullptr;
  if (!map_) map_ = MakeOwned<DispatchMap>(*info_);
  return map_->FindMemberDescription(member, kind);
}

ResolvedType TypeInfoHolder::ResolveTypeDesc(const TYPEDESC& description) {
  const std::scoped_lock lock(moduleLock);
  return map_->ResolveTypeDesc(description);
}

HRESULT TypeInfoHolder::Load() {
  const void* thisModule = &moduleLock;
  return info_ ? S_OK : platform::LoadTypeInfo(thisModule, iid_, info_.Put());
}

}  // namespace foliant
