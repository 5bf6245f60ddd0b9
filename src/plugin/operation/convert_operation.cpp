#include "plugin/operation/convert_operation.h"

#include <utility>

#include "host/operation_params.h"
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/operation/conversion_run.h"
#include "plugin/option_keys.h"
#include "plugin/out_values.h"

namespace foliant {

ConvertOperation::ConvertOperation(const PluginResources& resources, const OutputFormat& format)
    : resources_(resources),
      format_(format),
      params_(resources.CreateOptionTree(format.operationRoot)) {}

HRESULT ConvertOperation::GetId(Atom* id) { return GiveValue(GetAtom(), id); }

Atom ConvertOperation::GetAtom() { return Atoms().*format_.operation; }

HRESULT ConvertOperation::GetKind(OperationKind* kind) {
  return GiveValue(OperationKind::Export, kind);
}

HRESULT ConvertOperation::Run(uint32_t flags, uint32_t /*context*/, IUnknown* /*extra*/) {
  return Guard([&] { return RunConversion(*this, format_, (flags & run_flags::kSilent) != 0); });
}

HRESULT ConvertOperation::ShowOptions(WindowHandle owner) {
  return Guard([&] {
    const ComPtr<IOptionTree> tree = resources_.CreateOptionTree(format_.optionsRoot);
    if (!tree) return E_FAIL;
    const HostValuePtr options = GetOperationParam(*this, option_key::kOptions);
    const HostValuePtr edited = GetTreeRoot(tree.Get());
    RETURN_IF_FAILED(TakeValues(edited, options));
    RETURN_IF_FAILED(
        MakeOptionsDialogHandler({resources_, format_, owner, tree})->RunOptionsDialog());
    RETURN_IF_FAILED(TakeValues(options, edited));
    return S_OK;
  });
}

HRESULT ConvertOperation::GetParamObject(IUnknown* key, IObjectWrapper** object) {
  RETURN_IF_FAILED(GiveValue(nullptr, object));
  if (!key) return E_INVALIDARG;
  RETURN_IF_FAILED(QueryParamObject(key, object));
  return *object ? S_OK : S_FALSE;
}

HRESULT ConvertOperation::QueryParamObject(IUnknown* /*key*/, IObjectWrapper** object) {
  if (!object) return E_POINTER;
  const auto released = ComPtr<IObjectWrapper>::Adopt(std::exchange(*object, nullptr));
  return S_OK;
}

HRESULT ConvertOperation::ClearPendingFlag() {
  pendingFlag_ = 0;
  return S_OK;
}

HRESULT ConvertOperation::RunWithContext(uint32_t flags, uint32_t context, IUnknown* extra) {
  runContext_ = context;
  const HRESULT result = Run(flags, context, extra);
  runContext_ = 0;
  return result;
}

}  // namespace foliant
