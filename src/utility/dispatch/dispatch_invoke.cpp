#include "utility/dispatch/dispatch_invoke.h"

#include "platform/task_memory.h"
#include "utility/dispatch/invoke_context.h"
#include "utility/errors/guard.h"

namespace foliant {
namespace {

/// Stands for an optional argument that was left out and has no default.
constexpr VARIANT kPlaceholder{.type = VT_NULL};

std::optional<InvokeKind> KindOf(uint16_t flags) {
  for (const InvokeKind kind : {InvokeKind::Method, InvokeKind::PropertyGet,
                                InvokeKind::PropertyPut, InvokeKind::PropertyPutByReference}) {
    if ((flags & static_cast<uint16_t>(kind)) != 0) return kind;
  }
  return std::nullopt;
}

HRESULT InvokeByTypeInfo(TypeInfoHolder& holder, IDispatch& object, const DispatchCall& call) {
  ComPtr<ITypeInfo> info;
  RETURN_IF_FAILED(holder.GetTypeInfo(0, info.Put()));
  return info->Invoke(&object, call.member, call.flags, call.parameters, call.result,
                      call.exception, call.wrongArgument);
}

/// Null when a required argument is missing.
const VARIANT* SourceOf(const ELEMDESC& parameter, uint32_t index, const DISPPARAMS* given) {
  if (given && index < given->count) return &given->arguments[given->count - 1 - index];
  if (!parameter.optional) return nullptr;
  return parameter.defaultValue ? parameter.defaultValue : &kPlaceholder;
}

HRESULT AddArguments(InvokeContext& context, const FUNCDESC& member, const DispatchCall& call) {
  for (uint32_t index = 0; index < member.parameters.size(); ++index) {
    const ELEMDESC& parameter = member.parameters[index];
    const VARIANT* source = SourceOf(parameter, index, call.parameters);
    if (!source) return DISP_E_BADPARAMCOUNT;
    if (!context.AddArgument(*source, parameter)) {
      if (call.wrongArgument) *call.wrongArgument = index;
      return DISP_E_TYPEMISMATCH;
    }
  }
  return S_OK;
}

HRESULT AddResult(InvokeContext& context, VARTYPE type, VARIANT& result) {
  if (type == VT_VOID) return S_OK;
  if (type == VT_VARIANT) {
    context.AddPointer(&result);
    return S_OK;
  }
  // A type of unknown size, such as a record, might not fit.
  if (type != VT_DECIMAL && VariantDataSize(type) == 0) return DISP_E_BADVARTYPE;
  result.type = type;
  context.AddPointer(result.data.data());
  return S_OK;
}

void* VirtualFunction(IDispatch& object, uint32_t slot) {
  return (*reinterpret_cast<void* const* const*>(&object))[slot];
}

HRESULT InvokeByTable(TypeInfoHolder& holder, IDispatch& object, const FUNCDESC& member,
                      const DispatchCall& call) {
  Variant ownedResult;
  VARIANT& result = *ownedResult.Put();
  InvokeContext context(holder);
  context.AddPointer(&object);
  RETURN_IF_FAILED(AddArguments(context, member, call));
  RETURN_IF_FAILED(AddResult(context, holder.ResolveTypeDesc(member.result).type, result));

  const auto answer = CallWithArgBlock(context.Block(), VirtualFunction(object, member.slot));
  if (!answer) return DISP_E_BADPARAMCOUNT;
  RETURN_IF_FAILED(ConvertResultString(result));
  if (call.result && member.result.type != VT_VOID) *call.result = ownedResult.Detach();
  return static_cast<HRESULT>(*answer);
}

}  // namespace

HRESULT DispatchInvoke(TypeInfoHolder& holder, IDispatch& object, const DispatchCall& call) {
  const auto kind = KindOf(call.flags);
  if (!kind) return DISP_E_BADCALLEE;
  return Guard([&] {
    if (!holder.HasMember(call.member, *kind)) {
      const HRESULT answer = InvokeByTypeInfo(holder, object, call);
      if (answer != DISP_E_BADVARTYPE) return answer;
    }
    const FUNCDESC* member = holder.FindMemberDescription(call.member, *kind);
    return member ? InvokeByTable(holder, object, *member, call) : DISP_E_MEMBERNOTFOUND;
  });
}

HRESULT ConvertResultString(VARIANT& result) {
  if (result.type != VT_LPWSTR || !result.text) return S_OK;
  const TaskMemory<const char16_t> text(std::exchange(result, VARIANT{}).text);
  return Guard([&] {
    result = Variant::FromText(text.get()).Detach();
    return S_OK;
  });
}

}  // namespace foliant
