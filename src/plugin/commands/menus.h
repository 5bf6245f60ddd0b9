#pragma once

// Where the commands appear.

#include <span>

#include "host/events.h"
#include "plugin/commands/export_commands.h"

namespace foliant {

/// Adds the commands for the whole document to the main window's ribbon or menus.
void PlaceInLayout(ICmdLayoutEvent& layout);

/// Adds the selection commands that suit what the menu was opened on.
void PlaceInContextMenu(IContextMenuEvent& menu);

enum class MenuTarget {
  List,            ///< The list itself.
  ExportEntry,     ///< Its entry "Export", if it has one.
  NewExportEntry,  ///< That entry, which is inserted when it is missing.
};

/// Appends the commands of `kinds` that the target does not show yet. False without a target.
bool InsertSelectionCommands(ICommandItem* list, ExportScope scope,
                             std::span<const OutputKind> kinds, MenuTarget target);

}  // namespace foliant
