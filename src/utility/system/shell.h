#pragma once

// Shortcuts, dropped files, file associations and folder windows.

#include <span>
#include <string_view>

#include "platform/result.h"
#include "utility/memory/containers.h"

namespace foliant {

using StringList = Vector<U16String>;

/// Replaces the path of a shortcut by its target's. Any other path stays, and gives false.
bool ResolveShortcut(U16String& path);

enum class DroppedFolders { Keep, Skip };

/// Those of the names dropped on a window that exist, with targets in place of shortcuts.
StringList GetDroppedFiles(std::span<const std::u16string_view> dropped, DroppedFolders folders);

/// The program that opens an extension (with its dot) or a class. Empty when there is none, and
/// when such files run themselves.
U16String GetAssociatedProgram(std::u16string_view association);
/// The same by a file's extension; an executable file is its own program.
U16String GetOpenCommandProgram(std::u16string_view path);

enum class ItemPaths { Whole, RelativeToFolder };

/// Items that do not exist are left out. With whole paths, an empty `folder` means that of the
/// first item. A URL goes to OpenUrl, unless its scheme is FTP.
HRESULT OpenFolderAndSelect(std::u16string_view folder, const StringList& items, ItemPaths paths);
HRESULT OpenFolder(std::u16string_view folder);

}  // namespace foliant
