#include "utility/system/item_lists.h"

#include <algorithm>
#include <cstring>

#include "utility/system/paths.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

using Bytes = std::span<const std::byte>;

Bytes AllItems(ItemListView list) { return {list, ItemListSize(list)}; }
Bytes FirstItem(ItemListView list) { return {list, ItemSize(list)}; }

ItemList MakeList(Bytes first, Bytes second = {}) {
  const size_t size = first.size() + second.size() + sizeof(uint16_t);
  ItemList list(static_cast<std::byte*>(ShellAllocator().Alloc(size)));
  if (list) std::ranges::copy(second, std::ranges::copy(first, list.get()).out);
  return list;
}

int Compare(Bytes a, Bytes b) {
  if (a.data() == b.data()) return 0;
  if (!a.data() || !b.data()) return a.data() ? 1 : -1;
  if (a.size() != b.size()) return static_cast<int>(a.size()) - static_cast<int>(b.size());
  return std::memcmp(a.data(), b.data(), a.size());
}

U16String TextBeforeZero(Bytes bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ToUtf16(text.substr(0, text.find('\0')));
}

}  // namespace

size_t CountItems(ItemListView list) {
  size_t count = 0;
  for (; ItemSize(list) != 0; list += ItemSize(list)) ++count;
  return count;
}

size_t ItemListSize(ItemListView list) {
  return static_cast<size_t>(GetItemAt(list, CountItems(list)) - list);
}

ItemListView GetItemAt(ItemListView list, size_t index) {
  for (; index > 0; --index) {
    if (ItemSize(list) == 0) return nullptr;
    list += ItemSize(list);
  }
  return list;
}

ItemList CloneItemList(ItemListView list) { return CloneItemListSized(list, std::nullopt); }

ItemList CloneItemListSized(ItemListView list, std::optional<size_t> size) {
  if (!list) return nullptr;
  const size_t limit = size.value_or(SIZE_MAX);
  size_t whole = 0;
  while (ItemSize(list + whole) != 0 && whole + ItemSize(list + whole) <= limit) {
    whole += ItemSize(list + whole);
  }
  return MakeList({list, whole});
}

ItemList CopyFirstItem(ItemListView list) {
  return ItemSize(list) != 0 ? MakeList(FirstItem(list)) : nullptr;
}

ItemList CopyLastItem(ItemListView list) {
  return ItemSize(list) != 0 ? CopyFirstItem(GetItemAt(list, CountItems(list) - 1)) : nullptr;
}

ItemList ConcatItemLists(ItemListView first, ItemListView second) {
  return MakeList(AllItems(first), AllItems(second));
}

int CompareItemLists(ItemListView a, ItemListView b) { return Compare(AllItems(a), AllItems(b)); }

int CompareFirstItems(ItemListView a, ItemListView b) {
  return Compare(FirstItem(a), FirstItem(b));
}

int CompareWithSpecialFolder(ItemListView list, SpecialFolder folder) {
  return CompareItemLists(list, GetSpecialFolderItemList(folder).get());
}

int CompareSpecialFolderWith(SpecialFolder folder, ItemListView list) {
  return -CompareWithSpecialFolder(list, folder);
}

ItemList GetSpecialFolderItemList(SpecialFolder folder) {
  ItemList list;
  if (Failed(platform::GetSpecialFolderLocation(folder, list))) return nullptr;
  return list;
}

U16String GetSpecialFolderPath(SpecialFolder folder) {
  const ItemList list = GetSpecialFolderItemList(folder);
  U16String path = GetItemDisplayName(DesktopFolder(), list.get(), DisplayName::ForParsing);
  SetTrailingSeparator(path, u'\\');
  return path;
}

HRESULT ParseShellName(IShellFolder& folder, std::u16string_view name, ItemList& list) {
  return folder.ParseDisplayName(name, list);
}

U16String GetItemDisplayName(IShellFolder& folder, ItemListView list, DisplayName form) {
  STRRET name;
  if (Failed(folder.GetDisplayNameOf(list, form, name))) return {};
  if (const auto* offset = std::get_if<NameOffset>(&name)) {
    const Bytes items = AllItems(list);
    return TextBeforeZero(items.subspan(std::min(offset->bytes, items.size())));
  }
  if (const auto* text = std::get_if<InlineName>(&name)) {
    return TextBeforeZero(std::as_bytes(std::span(*text)));
  }
  return U16String(TextView(std::get<TaskMemory<char16_t>>(name).get()));
}

}  // namespace foliant
