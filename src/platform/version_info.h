#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foliant::platform {

/// The resource "VERSION" 1 of a module: UTF-8 lines, each the path of a value, '=' and the value.
///
///     \VarFileInfo\Translation=040904b0
///     \StringFileInfo\040904b0\FileVersion=1.0.0.0
class VersionInfo {
 public:
  explicit VersionInfo(std::string_view resource);

  static std::optional<VersionInfo> FromFile(std::u16string_view path);

  /// The result lives as long as this does.
  std::optional<std::u16string_view> Query(std::u16string_view valuePath) const;

 private:
  std::u16string text_;
};

}  // namespace foliant::platform
