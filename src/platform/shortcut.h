#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foliant::platform {

/// A shortcut is a symbolic link. Gives the whole path that it leads to in the end; nothing for any
/// other file, and for a link that leads nowhere.
std::optional<std::u16string> GetShortcutTarget(std::u16string_view path);

}  // namespace foliant::platform
