#include "plugin/commands/item_lists.h"

#include "host/host_call.h"
#include "host/host_values.h"

namespace foliant {
namespace {

constexpr int32_t kItemFlags = 3;
constexpr uint32_t kCommitFlags = 1;

}  // namespace

std::optional<int32_t> FindItemById(HostValue& list, std::u16string_view id) {
  const int32_t count = Ask(list, &HostValue::GetCount);
  for (int32_t index = 0; index < count; ++index) {
    const HostValuePtr item = GetParamItem(list, index);
    if (!item) break;
    Bstr itemId;
    if (Succeeded(item->GetChildString(u"ID", itemId.Put())) && itemId.View() == id) return index;
  }
  return std::nullopt;
}

HRESULT AddNamedDataItem(const PluginResources& resources, HostValue& list,
                         const NamedDataItem& item) {
  if (FindItemById(list, item.id)) return S_FALSE;
  const ComPtr<IOptionTree> defaults = resources.CreateOptionTree(item.optionsRoot);
  if (!defaults) return E_FAIL;

  HostValuePtr added;
  RETURN_IF_FAILED(list.AppendChild(ValueTag::Untyped, added.Put()));
  if (!added) return E_OUTOFMEMORY;
  RETURN_IF_FAILED(added->SetChildString(u"Name", item.name));
  RETURN_IF_FAILED(added->SetChildString(u"ID", item.id));
  RETURN_IF_FAILED(added->SetChildString(u"Desc", item.description));
  RETURN_IF_FAILED(added->SetChildInt(u"Flags", kItemFlags));
  RETURN_IF_FAILED(TakeValues(GetParamChild(added, u"Data"), GetTreeRoot(defaults.Get())));
  return added->Commit(kCommitFlags);
}

}  // namespace foliant
