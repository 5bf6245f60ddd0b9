#pragma once

// Files that foliant_resources (cmake/resources.cmake) embeds in a module, by type and number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foliant::platform {

/// The bytes of a resource, valid while its module is loaded. `module` is the module's handle or
/// any other address inside it; null means the executable.
std::optional<std::string_view> FindResource(const void* module, std::string_view type,
                                             uint16_t id);

/// The bytes of a resource of the module file at `path`, which is read and never run.
std::optional<std::string> ReadFileResource(std::u16string_view path, std::string_view type,
                                            uint16_t id);

}  // namespace foliant::platform
