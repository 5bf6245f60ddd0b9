#include "plugin/operation/convert_operation.h"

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

HRESULT ConvertOperation::GetId(Atom* id) { return GiveValue(Atoms().*format_.operation, id); }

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
  return key ? S_FALSE : E_INVALIDARG;
}

}  // namespace foliant
