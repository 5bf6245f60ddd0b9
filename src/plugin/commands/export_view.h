#pragma once

#include "plugin/commands/export_commands.h"
#include "plugin/plugin_resources.h"

namespace foliant {

/// Whether the command applies to the view's document, and to what is selected in it.
bool CanExportView(IDocumentView& view, const CommandEntry& command);

/// Carries the command out: opens the result, or tells the user why there is none.
HRESULT ExportView(IDocumentView& view, const CommandEntry& command,
                   const PluginResources& resources);

}  // namespace foliant
