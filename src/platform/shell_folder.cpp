/*
 * Represents file system paths as item lists and converts between the two. An item is a 16-bit
 * size that counts itself, then one path level and a zero byte; walks over a list step by that
 * size and stop at a size of zero. Lists start at the root of the file system. Special folders
 * become lists through ParseDisplayName, and a request to show a folder turns its lists back into
 * paths for ShellExecuteW.
 */
#include "platform/shell_folder.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/locations.h"
#include "platform/native_path.h"
#include "platform/shell_execute.h"
#include "platform/system_error.h"
#include "platform/unicode.h"

namespace foliant::platform {
namespace {

constexpr size_t kSizeField = sizeof(uint16_t);

void AppendItem(std::string& items, const std::string& name) {
  // The name "home" gives 2 + 4 + 1 = 7.
  const auto size = static_cast<uint16_t>(kSizeField + name.size() + 1);
  items.append(reinterpret_cast<const char*>(&size), kSizeField).append(name).push_back('\0');
}

/// Nothing but a whole name with its zero counts; any other item gives the empty text.
std::string_view NameOf(ItemListView item) {
  if (ItemSize(item) <= kSizeField) return {};
  const std::string_view bytes(reinterpret_cast<const char*>(item + kSizeField),
                               ItemSize(item) - kSizeField);
  // data() is read as a C string, which without a zero at the end could run past the item.
  return bytes.ends_with('\0') ? bytes.data() : std::string_view();
}

std::u16string PathOf(ItemListView list) {
  std::string path;
  // The levels "home" and "docs" give "/home/docs".
  for (; ItemSize(list) != 0; list += ItemSize(list)) path.append("/").append(NameOf(list));
  return path.empty() ? u"/" : FromSystemName(path);
}

struct Allocator final : IMalloc {
  void* Alloc(size_t size) override { return CoTaskMemAlloc(size); }
  void Free(void* block) override { CoTaskMemFree(block); }
};

struct Desktop final : IShellFolder {
  HRESULT ParseDisplayName(std::u16string_view name, ItemList& list) override {
    // Cleared first, so a failure leaves no old list behind.
    list.reset();
    const std::string path = NativePath(name);
    if (access(path.c_str(), F_OK) != 0) return LastErrorResult();
    std::error_code error;
    // Removes "." and ".." by text alone, so symbolic links are not resolved.
    const auto whole = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return ToResult(ErrorFromErrno(error.value()));

    std::string items;
    for (const auto& level : whole.relative_path()) {
      // A trailing slash shows up as an empty last level.
      if (!level.empty()) AppendItem(items, level.native());
    }
    list.reset(static_cast<std::byte*>(CoTaskMemAlloc(items.size() + kSizeField)));
    if (!list) return E_OUTOFMEMORY;
    std::memcpy(list.get(), items.data(), items.size());
    return S_OK;
  }

  HRESULT GetDisplayNameOf(ItemListView list, DisplayName form, STRRET& name) override {
    if (!list) return E_INVALIDARG;
    ItemListView last = nullptr;
    for (ItemListView item = list; ItemSize(item) != 0; item += ItemSize(item)) {
      // An empty name marks a damaged item, and one such item is enough to refuse the list.
      if (NameOf(item).empty()) return E_INVALIDARG;
      last = item;
    }
    if (!last) {
      name = InlineName{'/'};
    } else if (form == DisplayName::Normal) {
      // Points into the caller's list instead of copying, so it means nothing without that list.
      // For "home" and "docs" the last item starts at 7 and its name at 7 + 2 = 9.
      name = NameOffset{static_cast<size_t>(last - list) + kSizeField};
    } else if (!name.emplace<TaskMemory<char16_t>>(MakeTaskText(PathOf(list)))) {
      // The variant now holds a null pointer, as the text could not be allocated.
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
};

std::u16string SpecialFolderPath(SpecialFolder folder) {
  const AccessToken user = GetCurrentToken();
  switch (folder) {
    case SpecialFolder::Desktop: return u"/";
    case SpecialFolder::AppData: return GetKnownFolder(KnownFolder::RoamingAppData, user);
    case SpecialFolder::LocalAppData: return GetKnownFolder(KnownFolder::LocalAppData, user);
    case SpecialFolder::System: return u"/usr/lib";
    case SpecialFolder::Profile: return GetKnownFolder(KnownFolder::Profile, user);
  }
  return {};
}

}  // namespace

IMalloc& GetShellAllocator() {
  static Allocator allocator;
  return allocator;
}

IShellFolder& GetDesktopFolder() {
  static Desktop desktop;
  return desktop;
}

HRESULT GetSpecialFolderLocation(SpecialFolder folder, ItemList& list) {
  // The folder must exist, as ParseDisplayName fails for a path it cannot find.
  return GetDesktopFolder().ParseDisplayName(SpecialFolderPath(folder), list);
}

HRESULT OpenFolderAndSelectItems(ItemListView folder, std::span<const ItemListView> items) {
  if (!folder) return E_INVALIDARG;
  ShellRequest request{u"explore", PathOf(folder)};
  // Each item is read as a list from the root, not as one relative to `folder`.
  for (const ItemListView item : items) request.selection.push_back(PathOf(item));
  return ShellExecuteW(request);
}

}  // namespace foliant::platform
