#pragma once

// Lists of the host whose items carry an "ID", a "Name" and a set of options as their "Data".

#include <optional>

#include "plugin/plugin_resources.h"

namespace foliant {

std::optional<int32_t> FindItemById(HostValue& list, std::u16string_view id);

struct NamedDataItem {
  /// The root of the options schema whose defaults become the item's data.
  const char16_t* optionsRoot;
  const char16_t* name;
  const char16_t* id;
  const char16_t* description;
};

/// S_FALSE, with nothing added, when the list has an item with this id.
HRESULT AddNamedDataItem(const PluginResources& resources, HostValue& list,
                         const NamedDataItem& item);

}  // namespace foliant
