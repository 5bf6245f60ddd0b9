#pragma once

#include <string_view>

#include "platform/registry.h"
#include "utility/memory/containers.h"

namespace foliant {

platform::SystemError DeleteRegistryTree(const platform::RegistryKey& key,
                                         std::u16string_view subKey);

/// Empties `text` first. A value that is no string gives SystemError::InvalidData.
platform::SystemError QueryRegistryString(const platform::RegistryKey& key,
                                          std::u16string_view name, U16String& text);

/// With its dot; empty for an unknown type.
U16String GetExtensionForMimeType(std::u16string_view mimeType);

}  // namespace foliant
