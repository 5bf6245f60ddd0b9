#pragma once

#include "host/commands.h"
#include "platform/com_ptr.h"
#include "plugin/output_format.h"

namespace foliant {

enum class ExportScope { Document, Selection };

/// One of the six commands.
struct CommandEntry {
  AtomField command;
  OutputKind kind;
  ExportScope scope;
  uint16_t firstIcon;
  AtomField name;
  AtomField shortName;
  AtomField tip;
  const char16_t* keyTip;
};

std::span<const CommandEntry> AllCommands();
/// Null for a command that is not ours.
const CommandEntry* FindCommand(Atom id);
Atom CommandOf(OutputKind kind, ExportScope scope);

/// Null when the host has no user interface.
ComPtr<ICommandManager> GetCommandManager();

/// Creates the commands in the host. One whose icons or texts cannot be had goes without them.
void RegisterCommands(ICmdHandler* handler);

/// The PNG resources from `first` on as an image list. Null when the last of them is no image.
ComPtr<IImageList> LoadCommandIcons(uint16_t first, uint16_t count);

}  // namespace foliant
