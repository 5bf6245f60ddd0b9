/*
 * Answers the host's questions about the plug-in and takes it through its life, from Init over
 * AfterInit and Register to Shutdown. Each step builds on the one before: Init stores the
 * application and loads the resources, AfterInit registers the atoms and makes the command
 * handler, and Register hands converters, operation factory and commands to the host. AfterInit
 * and Register give E_UNEXPECTED when Init has not stored an application.
 */
#include "plugin/plugin.h"

#include "host/host_atoms.h"
#include "host/host_call.h"
#include "host/host_links.h"
#include "host/resource_stream.h"
#include "plugin/commands/export_commands.h"
#include "plugin/format_converter.h"
#include "plugin/out_values.h"

namespace foliant {
namespace {

constexpr GUID kPluginId = MakeGuid("3A16A3D1-5F08-45AD-A439-E83A3C75E7F9");
constexpr uint32_t kVersion = 0x10000;

}  // namespace

HRESULT CreatePluginObject(IPlugin** plugin) { return GiveObject<Plugin>(plugin); }

Plugin::Plugin() { ResetHostAtoms(); }

HRESULT Plugin::GetId(GUID* id) { return GiveValue(kPluginId, id); }

HRESULT Plugin::GetTitle(BSTR* title) { return GiveText(u"Foliant", title); }

HRESULT Plugin::GetNotice(BSTR* notice) {
  return GiveText(u"Copyright (C) The Foliant authors.", notice);
}

HRESULT Plugin::GetVersion(uint32_t* version) {
  // A null pointer is accepted here and in GetReserved, unlike in the getters that go through
  // GiveValue or GiveText and return E_POINTER.
  if (version) *version = kVersion;
  return S_OK;
}

HRESULT Plugin::GetReserved(int32_t* value) {
  if (value) *value = 0;
  return S_OK;
}

HRESULT Plugin::GetDescription(BSTR* description) {
  return GiveText(u"Plugin for convert PDF document into OXML format.", description);
}

HRESULT Plugin::GetLegalNotice(BSTR* notice) {
  return GiveText(u"Copyright (C) The Foliant authors.\nAll rights reserved.", notice);
}

HRESULT Plugin::GetVendor(BSTR* vendor) { return GiveText(u"The Foliant authors", vendor); }

HRESULT Plugin::Init(IHostApp* app) {
  if (!app) return E_INVALIDARG;
  return Guard([&] {
    // Has to come first, as the next line reads the application back from the links.
    HostLinks::Attach(app, 0);
    app_ = HostLinks::App();
    resources_ = PluginResources::Load();
    return S_OK;
  });
}

HRESULT Plugin::AfterInit() {
  if (!app_) return E_UNEXPECTED;
  return Guard([&] {
    // Without the localization resource the plug-in still starts; only its texts are not added.
    if (const ComPtr<IStream> texts = LoadResourceStream(resource_id::kLocalization, "XML")) {
      app_->AddLocalization(texts.Get());
    }
    // The atoms must be registered before SubscribeToEvents, which reads the event atoms. The
    // handler must exist by then too, as it is what gets subscribed.
    RegisterHostAtoms(*app_);
    commandHandler_ = MakeCom<CommandHandler>(*this);
    SubscribeToEvents();
    return S_OK;
  });
}

HRESULT Plugin::Register() {
  if (!app_) return E_UNEXPECTED;
  return Guard([&] {
    RegisterConverters();
    RegisterCommands(commandHandler_.Get());
    OnSettingsChanged();
    return S_OK;
  });
}

HRESULT Plugin::Shutdown() {
  // A factory exists only after Register, which has checked `app_`, so the pointer can be used
  // here. When Register was never reached there is nothing to take back.
  if (operationFactory_) app_->UnregisterOperationFactory(operationFactory_.Get());
  operationFactory_.Reset();
  HostLinks::Detach();
  return S_OK;
}

HRESULT Plugin::PrepareUnload(uint32_t flags) {
  // The settings are kept only when all bits of kKeepSettings are set; otherwise they are cleared.
  if ((flags & kKeepSettings) == kKeepSettings) return S_OK;
  if (const ComPtr<HostValue> settings = GetSettings()) settings->Clear();
  return S_OK;
}

// The result is dropped on purpose: asking the host for the settings is the whole effect.
void Plugin::OnSettingsChanged() { GetSettings(); }

void Plugin::SubscribeToEvents() {
  const ComPtr<IEventServer> server = AskObject(*app_, &IHostApp::GetEventServer);
  if (!server) return;
  const HostAtoms& atoms = Atoms();
  for (const Atom event : {atoms.beforeShowContextMenuEvent, atoms.customizeCmdLayoutEvent,
                           atoms.appSettingsChangedEvent, atoms.docSelectionChangedEvent}) {
    server->Subscribe(event, commandHandler_.Get(), 0);
  }
}

void Plugin::RegisterConverters() {
  for (const OutputFormat& format : AllFormats()) {
    app_->RegisterConverter(MakeCom<FormatConverter>(resources_, format).Get());
  }
  // Kept in a member, unlike the converters, because Shutdown needs the same object to unregister
  // it.
  operationFactory_ = MakeCom<OperationFactory>(resources_);
  app_->RegisterOperationFactory(operationFactory_.Get());
}

// Gives null before Init, or when the host fills in nothing, so callers have to check the result.
ComPtr<HostValue> Plugin::GetSettings() {
  ComPtr<HostValue> settings;
  if (app_) app_->GetPluginSettings(this, kHostTrue, settings.Put());
  return settings;
}

}  // namespace foliant
