#pragma once

#include "host/operation.h"
#include "plugin/output_format.h"
#include "plugin/plugin_resources.h"
#include "utility/dispatch/dual.h"
#include "utility/memory/com_object.h"

namespace foliant {

/// One export as the host sees it. Nothing but its parameters lasts from one run to the next.
class ConvertOperation final : public ComObject<Dual<IOperation>, IOperationSite> {
 public:
  ConvertOperation(const PluginResources& resources, const OutputFormat& format);

  HRESULT GetId(Atom* id) override;
  HRESULT GetParams(IOptionTree** params) override { return params_.CopyTo(params); }
  HRESULT GetKind(OperationKind* kind) override;
  /// "Output" holds the file afterwards, unless the run fails or the user dismisses the save
  /// dialog.
  HRESULT Run(uint32_t flags, uint32_t context, IUnknown* extra) override;
  HRESULT ShowOptions(WindowHandle owner) override;
  HRESULT GetParamObject(IUnknown* key, IObjectWrapper** object) override;

  /// A run starts at once and ignores its context, so there is nothing to keep for these two.
  HRESULT ClearPendingFlag() override { return S_OK; }
  HRESULT RunWithContext(uint32_t flags, uint32_t context, IUnknown* extra) override {
    return Run(flags, context, extra);
  }

 private:
  const PluginResources& resources_;
  const OutputFormat& format_;
  ComPtr<IOptionTree> params_;
};

}  // namespace foliant
