#pragma once

#include "host/operation.h"
#include "plugin/output_format.h"
#include "plugin/plugin_resources.h"
#include "utility/dispatch/dual.h"
#include "utility/memory/com_object.h"

namespace foliant {

/// One export as the host sees it. Nothing but its parameters lasts from one run to the next.
class ConvertOperation final : public ComObject<Dual<IExportOperation>, IOperationSite> {
 public:
  /// What GetHostCode answers for every export.
  static constexpr int32_t kHostCode = 114;

  ConvertOperation(const PluginResources& resources, const OutputFormat& format);

  HRESULT GetId(Atom* id) override;
  HRESULT GetParams(IOptionTree** params) override { return params_.CopyTo(params); }
  HRESULT GetKind(OperationKind* kind) override;
  /// "Output" holds the file afterwards, unless the run fails or the user dismisses the save
  /// dialog.
  HRESULT Run(uint32_t flags, uint32_t context, IUnknown* extra) override;
  HRESULT ShowOptions(WindowHandle owner) override;
  HRESULT GetParamObject(IUnknown* key, IObjectWrapper** object) override;

  Atom GetAtom() override;
  const char16_t* GetDisplayName() override { return u""; }
  int32_t GetHostCode() override { return kHostCode; }
  int32_t FirstHook() override { return 0; }
  int32_t SecondHook() override { return 1; }
  int32_t ThirdHook() override { return 1; }
  /// The operation takes no wrappers.
  HRESULT QueryParamObject(IUnknown* key, IObjectWrapper** object) override;

  HRESULT ClearPendingFlag() override;
  /// Holds `context` while the run lasts. A run itself ignores it.
  HRESULT RunWithContext(uint32_t flags, uint32_t context, IUnknown* extra) override;

  /// What the host's queue has left here; nothing in the module reads them.
  int32_t PendingFlag() const { return pendingFlag_; }
  uint32_t RunContext() const { return runContext_; }

 private:
  const PluginResources& resources_;
  const OutputFormat& format_;
  ComPtr<IOptionTree> params_;
  int32_t pendingFlag_ = -1;
  uint32_t runContext_ = 0;
};

}  // namespace foliant
