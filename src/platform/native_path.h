#pragma once

#include <string>
#include <string_view>

namespace foliant::platform {

/// Marks a path as exempt from a length limit. A rooted path takes the longer prefix, which stands
/// for its leading separators.
inline constexpr std::u16string_view kLongPathPrefix = u"\\\\?\\";
inline constexpr std::u16string_view kLongRootedPathPrefix = u"\\\\?\\UNC\\";

inline constexpr std::u16string_view kPathSeparators = u"\\/";

constexpr bool IsPathSeparator(char16_t character) {
  return character == u'\\' || character == u'/';
}

/// The UTF-8 path that the system takes: forward slashes and no long-path prefix. A path with a
/// zero in it becomes empty, so that it names no file rather than another one.
std::string NativePath(std::u16string_view path);

}  // namespace foliant::platform
