#pragma once

#include "host/plugin.h"
#include "plugin/commands/command_handler.h"
#include "plugin/operation/operation_factory.h"
#include "plugin/plugin_resources.h"

namespace foliant {

/// The module as the host sees it. It outlives the objects that it hands to the host.
class Plugin final : public ComObject<IPlugin> {
 public:
  Plugin();

  HRESULT GetId(GUID* id) override;
  HRESULT GetTitle(BSTR* title) override;
  HRESULT GetNotice(BSTR* notice) override;
  HRESULT GetVersion(uint32_t* version) override;
  HRESULT GetReserved(int32_t* value) override;
  HRESULT GetDescription(BSTR* description) override;
  HRESULT GetLegalNotice(BSTR* notice) override;
  HRESULT GetVendor(BSTR* vendor) override;
  HRESULT GetSecondReserved(int32_t* value) override { return GetReserved(value); }

  HRESULT Init(IHostApp* app) override;
  HRESULT BeforeLoad() override { return S_OK; }
  HRESULT AfterInit() override;
  HRESULT Register() override;
  HRESULT Shutdown() override;
  HRESULT AfterShutdown() override { return S_OK; }
  HRESULT PrepareUnload(uint32_t flags) override;

  const PluginResources& Resources() const { return resources_; }

  /// Makes the host renew the settings that it keeps for the plug-in.
  void OnSettingsChanged();

 private:
  void SubscribeToEvents();
  void RegisterConverters();
  ComPtr<HostValue> GetSettings();

  /// Unlike the host links, this stays after Shutdown, for PrepareUnload.
  IHostApp* app_ = nullptr;
  PluginResources resources_;
  ComPtr<CommandHandler> commandHandler_;
  ComPtr<OperationFactory> operationFactory_;
};

HRESULT CreatePluginObject(IPlugin** plugin);

}  // namespace foliant
