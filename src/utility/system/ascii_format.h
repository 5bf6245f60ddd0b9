#pragma once

#include <array>
#include <concepts>
#include <cstdio>
#include <string_view>

#include "utility/memory/containers.h"

namespace foliant {

/// A short printf of integers, as wide text.
template <std::integral... Numbers>
U16String FormatAscii(const char* pattern, Numbers... numbers) {
  std::array<char, 64> buffer{};
  if (std::snprintf(buffer.data(), buffer.size(), pattern, numbers...) < 0) return {};
  const std::string_view text(buffer.data());
  return {text.begin(), text.end()};
}

}  // namespace foliant
