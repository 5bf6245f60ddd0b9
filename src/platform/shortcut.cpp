#include "platform/shortcut.h"

#include <filesystem>

#include "platform/native_path.h"
#include "platform/unicode.h"

namespace foliant::platform {

std::optional<std::u16string> GetShortcutTarget(std::u16string_view path) {
  const std::filesystem::path link = NativePath(path);
  std::error_code error;
  if (!std::filesystem::is_symlink(link, error)) return std::nullopt;
  const std::filesystem::path target = std::filesystem::canonical(link, error);
  if (error) return std::nullopt;
  return FromSystemName(target.native());
}

}  // namespace foliant::platform
