#pragma once

// platform::Printf into a new string. Throws std::bad_alloc, and std::invalid_argument for a format
// that does not fit its arguments.

#include <array>

#include "platform/printf.h"
#include "utility/memory/containers.h"

namespace foliant {

String FormatList(std::string_view format, platform::FormatArguments arguments);
U16String FormatList(std::u16string_view format, platform::FormatArguments arguments);

/// A String for an 8-bit format, a U16String for a wide one.
template <typename Text, typename... Arguments>
auto Format(const Text& format, const Arguments&... arguments) {
  const std::array<platform::FormatArgument, sizeof...(Arguments)> list{arguments...};
  return FormatList(format, list);
}

}  // namespace foliant
