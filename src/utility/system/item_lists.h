#pragma once

// The shell's item lists. A list that an operation makes is null when memory is short.

#include <optional>
#include <string_view>

#include "platform/shell_folder.h"
#include "utility/memory/containers.h"

namespace foliant {

inline IMalloc& ShellAllocator() { return platform::GetShellAllocator(); }
inline IShellFolder& DesktopFolder() { return platform::GetDesktopFolder(); }
inline void FreeItemList(ItemList& list) { list.reset(); }

size_t CountItems(ItemListView list);
/// Without the terminating zero.
size_t ItemListSize(ItemListView list);
/// The terminating zero counts as the item after the last; beyond it the result is null.
ItemListView GetItemAt(ItemListView list, size_t index);

/// Null for a null list.
ItemList CloneItemList(ItemListView list);
/// The items that lie wholly in the first `size` bytes; all of them without a size.
ItemList CloneItemListSized(ItemListView list, std::optional<size_t> size);
/// Both are null for a null or empty list.
ItemList CopyFirstItem(ItemListView list);
ItemList CopyLastItem(ItemListView list);
/// Null counts as empty.
ItemList ConcatItemLists(ItemListView first, ItemListView second);

/// Null sorts first; then the difference of the sizes decides, then the bytes.
int CompareItemLists(ItemListView a, ItemListView b);
int CompareFirstItems(ItemListView a, ItemListView b);
int CompareWithSpecialFolder(ItemListView list, SpecialFolder folder);
int CompareSpecialFolderWith(SpecialFolder folder, ItemListView list);

/// Null when the folder does not exist.
ItemList GetSpecialFolderItemList(SpecialFolder folder);
/// Ends with a backslash; empty when the folder does not exist.
U16String GetSpecialFolderPath(SpecialFolder folder);

HRESULT ParseShellName(IShellFolder& folder, std::u16string_view name, ItemList& list);
/// Empty when the folder gives no name.
U16String GetItemDisplayName(IShellFolder& folder, ItemListView list, DisplayName form);

}  // namespace foliant
