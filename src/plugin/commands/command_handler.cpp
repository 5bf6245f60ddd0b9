#include "plugin/commands/command_handler.h"

#include "host/host_call.h"
#include "host/host_links.h"
#include "plugin/commands/export_view.h"
#include "plugin/commands/menus.h"
#include "plugin/plugin.h"
#include "utility/errors/guard.h"

namespace foliant {
namespace {

void InvalidateSelectionCommands() {
  const ComPtr<ICommandManager> manager = GetCommandManager();
  if (!manager) return;
  for (const CommandEntry& entry : AllCommands()) {
    if (entry.scope != ExportScope::Selection) continue;
    manager->Invalidate(CommandAspect::State, Atoms().*entry.command);
  }
}

/// `view` stays null when no document is shown.
HRESULT GetActiveView(IUnknown* context, ComPtr<IDocumentView>& view) {
  ComPtr<IFrame> frame;
  if (IHostApp* app = HostLinks::App())
    RETURN_IF_FAILED(app->GetFrame(context, kHostTrue, frame.Put()));
  return frame ? frame->GetActiveView(view.Put()) : S_OK;
}

}  // namespace

HRESULT CommandHandler::OnEvent(Atom event, IUnknown* data, IUnknown* sender) {
  if (!data || !sender || !HostLinks::App()) return S_OK;
  return Guard([&] {
    const HostAtoms& atoms = Atoms();
    if (event == atoms.customizeCmdLayoutEvent) {
      if (const auto layout = QueryAs<ICmdLayoutEvent>(sender)) PlaceInLayout(*layout);
    } else if (event == atoms.beforeShowContextMenuEvent) {
      if (const auto menu = QueryAs<IContextMenuEvent>(data)) PlaceInContextMenu(*menu);
    } else if (event == atoms.appSettingsChangedEvent) {
      plugin_.OnSettingsChanged();
    } else if (event == atoms.docSelectionChangedEvent) {
      InvalidateSelectionCommands();
    }
    return S_OK;
  });
}

HRESULT CommandHandler::UpdateState(ICommand* command, IUnknown* item, IUnknown* context,
                                    CommandState* state) {
  if (!state) return E_POINTER;
  if (!command || !item) return S_FALSE;
  *state = CommandState::Disabled;
  return Guard([&] {
    const CommandEntry* entry = FindCommand(Ask(*command, &ICommand::GetId));
    ComPtr<IDocumentView> view;
    if (entry) GetActiveView(context, view);
    if (view && CanExportView(*view, *entry)) *state = CommandState::Enabled;
    return S_OK;
  });
}

HRESULT CommandHandler::Execute(CommandReason reason, ICommand* command, IUnknown* /*item*/,
                                IUnknown* context) {
  if (reason != CommandReason::Invoked || !command) return S_OK;
  return Guard([&] {
    Atom id = 0;
    ComPtr<IDocumentView> view;
    RETURN_IF_FAILED(command->GetId(&id));
    const CommandEntry* entry = FindCommand(id);
    if (entry) RETURN_IF_FAILED(GetActiveView(context, view));
    return view ? ExportView(*view, *entry, plugin_.Resources()) : S_OK;
  });
}

}  // namespace foliant
