#include "utility/system/shell.h"

#include "platform/file_types.h"
#include "platform/path_helpers.h"
#include "platform/shortcut.h"
#include "utility/system/addresses.h"
#include "utility/system/file_info.h"
#include "utility/system/item_lists.h"
#include "utility/system/paths.h"
#include "utility/text/strings.h"

namespace foliant {
namespace {

HRESULT ShowInFolderWindow(std::u16string_view folder, const StringList& items, ItemPaths paths) {
  ItemList folderList;
  RETURN_IF_FAILED(ParseShellName(DesktopFolder(), folder, folderList));
  Vector<ItemList> itemLists;
  Vector<ItemListView> selection;
  for (const U16String& item : items) {
    const U16String path = paths == ItemPaths::Whole ? item : CombinePath(item, folder);
    ItemList& list = itemLists.emplace_back();
    if (Succeeded(ParseShellName(DesktopFolder(), path, list))) selection.push_back(list.get());
  }
  return platform::OpenFolderAndSelectItems(folderList.get(), selection);
}

}  // namespace

bool ResolveShortcut(U16String& path) {
  const auto target = platform::GetShortcutTarget(path);
  if (target) path = *target;
  return target.has_value();
}

StringList GetDroppedFiles(std::span<const std::u16string_view> dropped, DroppedFolders folders) {
  StringList files;
  for (const std::u16string_view name : dropped) {
    U16String path(name);
    ResolveShortcut(path);
    const auto found = FindFileInfo(path);
    if (found && !(found->isFolder && folders == DroppedFolders::Skip)) {
      files.push_back(std::move(path));
    }
  }
  return files;
}

U16String GetAssociatedProgram(std::u16string_view association) {
  const platform::FileType* type = platform::FindFileType(association);
  return type && type->program != platform::kRunsItself ? U16String(type->program) : U16String();
}

U16String GetOpenCommandProgram(std::u16string_view path) {
  if (IsExecutableFile(path)) return U16String(path);
  return GetAssociatedProgram(U16String(u".").append(GetExtension(path)));
}

HRESULT OpenFolderAndSelect(std::u16string_view folder, const StringList& items, ItemPaths paths) {
  WideString trimmed(folder);
  trimmed.Trim();
  folder = trimmed;
  if (folder.empty() && paths == ItemPaths::Whole && !items.empty()) {
    folder = GetFolderPart(items.front());
  }
  if (folder.empty()) return E_INVALIDARG;

  const Address address = ClassifyAddress(folder);
  if (address.kind == AddressKind::Url && platform::CharUpper(address.scheme) != u"FTP") {
    return OpenUrl(folder) ? S_OK : E_FAIL;
  }
  return ShowInFolderWindow(folder, items, paths);
}

HRESULT OpenFolder(std::u16string_view folder) {
  return OpenFolderAndSelect(folder, {}, ItemPaths::RelativeToFolder);
}

}  // namespace foliant
