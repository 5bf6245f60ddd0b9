#include "host/operation_params.h"

#include "host/host_links.h"

namespace foliant {
namespace {

HostValuePtr GetObjectsParam(IOperation& operation, ParamSide side) {
  return GetOperationParam(operation, side == ParamSide::Input ? u"Input" : u"Output");
}

HRESULT FillList(HostValue& list, std::span<IUnknown* const> objects, ListUpdate update) {
  if (update == ListUpdate::Replace) RETURN_IF_FAILED(list.Clear());
  HRESULT result = S_FALSE;
  for (IUnknown* object : objects) {
    if (!object) continue;
    RETURN_IF_FAILED(AppendHostValueObject(list, object));
    result = S_OK;
  }
  return result;
}

HRESULT VisitList(HostValue& list, ParamObjectVisitor& visitor, ParamSide side) {
  const int32_t count = Ask(list, &HostValue::GetCount);
  if (count < 1) return kNoParamObject;
  HRESULT result = S_FALSE;
  for (int32_t index = 0; index < count; ++index) {
    const HostValuePtr item = GetParamItem(list, index);
    if (!item) break;
    const ComPtr<IUnknown> object = GetHostValueObject(item);
    if (!object) continue;
    result = S_OK;
    if (Failed(visitor.Visit(*object, static_cast<uint32_t>(index), side))) break;
  }
  return result;
}

}  // namespace

ComPtr<IOperation> CreateHostOperation(const char16_t* name) {
  ComPtr<IOperation> operation;
  const Atom id = HostLinks::AtomOf(name, false);
  Answered(HostLinks::App()->CreateOperation(id, operation.Put()));
  return operation;
}

HostValuePtr GetOperationParam(IOperation& operation, const char16_t* name) {
  return GetParamChild(GetTreeRoot(AskObject(operation, &IOperation::GetParams).Get()), name);
}

HRESULT SetOperationObjects(IOperation& operation, ParamSide side,
                            std::span<IUnknown* const> objects, ListUpdate update) {
  const HostValuePtr param = GetObjectsParam(operation, side);
  if (!param) return E_INVALIDARG;
  const ValueTag tag = Ask(*param, &HostValue::GetTag);
  if (tag == ValueTag::List) return FillList(*param, objects, update);
  if (tag != ValueTag::Object) return E_INVALIDARG;
  return param->SetObject(objects.empty() ? nullptr : objects.front());
}

HRESULT SetOperationObject(IOperation& operation, ParamSide side, IUnknown* object) {
  return SetOperationObjects(operation, side, {&object, 1});
}

HRESULT VisitParamObjects(IOperation& operation, ParamObjectVisitor& visitor, ParamSide side) {
  const HostValuePtr param = GetObjectsParam(operation, side);
  if (!param) return E_FAIL;
  const ValueTag tag = Ask(*param, &HostValue::GetTag);
  if (tag == ValueTag::List) return VisitList(*param, visitor, side);
  if (tag != ValueTag::Object) return E_FAIL;
  const ComPtr<IUnknown> object = GetHostValueObject(param);
  if (!object) return kNoParamObject;
  visitor.Visit(*object, 0, side);
  return S_OK;
}

ComPtr<IOptionTree> UnwrapParamOptions(IUnknown* object) {
  const ComPtr<IObjectWrapper> wrapper = QueryAs<IObjectWrapper>(object);
  return wrapper ? AskObject(*wrapper, &IObjectWrapper::GetOptions) : nullptr;
}

}  // namespace foliant
