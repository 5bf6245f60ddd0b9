#pragma once

// The shell's view of the file system. Its desktop is the root, and each item of a list is the
// name of one level: its size, UTF-8 and a zero.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <variant>

#include "platform/com.h"
#include "platform/task_memory.h"

namespace foliant {

/// Points to items, each beginning with its size in 16 bits, that a size of 0 ends. May be null.
using ItemListView = const std::byte*;
using ItemList = TaskMemory<std::byte>;

/// The size of the item at `item`, with its size field; 0 at the end of a list and for null.
inline uint16_t ItemSize(ItemListView item) {
  uint16_t size = 0;
  if (item) std::memcpy(&size, item, sizeof size);
  return size;
}

/// Hands out the same blocks as CoTaskMemAlloc.
struct IMalloc {
  virtual void* Alloc(size_t size) = 0;
  virtual void Free(void* block) = 0;

 protected:
  ~IMalloc() = default;
};

/// A name as a folder gives it: wide text, or 8-bit text that lies in the item list or in here.
struct NameOffset {
  size_t bytes = 0;
};
using InlineName = std::array<char, 260>;
using STRRET = std::variant<TaskMemory<char16_t>, NameOffset, InlineName>;

enum class DisplayName {
  Normal,      ///< The last item's name.
  ForParsing,  ///< The whole path.
};

struct IShellFolder {
  /// Fails for a name that does not exist.
  virtual HRESULT ParseDisplayName(std::u16string_view name, ItemList& list) = 0;
  virtual HRESULT GetDisplayNameOf(ItemListView list, DisplayName form, STRRET& name) = 0;

 protected:
  ~IShellFolder() = default;
};

enum class SpecialFolder {
  Desktop = 0,
  AppData = 0x1A,
  LocalAppData = 0x1C,
  System = 0x25,
  Profile = 0x28,
};

namespace platform {

// Both live as long as the process.
IMalloc& GetShellAllocator();
IShellFolder& GetDesktopFolder();

HRESULT GetSpecialFolderLocation(SpecialFolder folder, ItemList& list);

/// Goes through ShellExecuteW with the verb "explore".
HRESULT OpenFolderAndSelectItems(ItemListView folder, std::span<const ItemListView> items);

}  // namespace platform
}  // namespace foliant
