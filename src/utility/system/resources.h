#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "utility/memory/containers.h"

namespace foliant {

/// The bytes of a resource of the calling module, valid while that is loaded.
std::optional<std::string_view> FindOwnResource(std::string_view type, uint16_t id);

/// A copy of the resource of type "XML", byte for byte. `module` is a module's handle, null for the
/// executable.
std::optional<String> LoadXmlResource(const void* module, uint16_t id);
/// The same for the calling module.
std::optional<String> LoadXmlResource(uint16_t id);

/// Whether a value that names a resource points to a text, as opposed to being its number.
constexpr bool IsTextPointer(uintptr_t value) { return value > UINT16_MAX; }

}  // namespace foliant
