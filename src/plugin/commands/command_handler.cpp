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

ComPtr<IDocumentView> GetActiveView(IUnknown* context) {
  ComPtr<IFrame> frame;
  if (IHostApp* app = HostLinks::App()) app->GetFrame(context, kHostTrue, frame.Put());
  return frame ? AskObject(*frame, &IFrame::GetActiveView) : nullptr;
}

}  // namespace

HRESULT CommandHandler::OnEvent(Atom event, IUnknown* data, IUnknown* sender) {
  if (!data || !sender || !HostLinks::App()) return S_OK;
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
}

HRESULT CommandHandler::UpdateState(ICommand* command, IUnknown* item, IUnknown* context,
                                    CommandState* state) {
  if (!state) return E_POINTER;
  if (!command || !item) return S_FALSE;
  const CommandEntry* entry = FindCommand(*command);
  const ComPtr<IDocumentView> view = entry ? GetActiveView(context) : nullptr;
  *state = view && CanExportView(*view, *entry) ? CommandState::Enabled : CommandState::Disabled;
  return S_OK;
}

HRESULT CommandHandler::Execute(CommandReason reason, ICommand* command, IUnknown* /*item*/,
                                IUnknown* context) {
  if (reason != CommandReason::Invoked || !command) return S_OK;
  const CommandEntry* entry = FindCommand(*command);
  const ComPtr<IDocumentView> view = entry ? GetActiveView(context) : nullptr;
  if (!view) return S_OK;
  return Guard([&] { return ExportView(*view, *entry, plugin_.Resources()); });
}

}  // namespace foliant
