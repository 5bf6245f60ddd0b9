#include "platform/native_path.h"

#include <algorithm>

#include "platform/unicode.h"

namespace foliant::platform {

std::string NativePath(std::u16string_view path) {
  if (path.find(u'\0') != path.npos) return {};
  if (path.starts_with(kLongRootedPathPrefix)) {
    path.remove_prefix(kLongRootedPathPrefix.size() - 1);
  } else if (path.starts_with(kLongPathPrefix)) {
    path.remove_prefix(kLongPathPrefix.size());
  }
  std::string native = ToSystemName(path);
  std::ranges::replace(native, '\\', '/');
  return native;
}

}  // namespace foliant::platform
