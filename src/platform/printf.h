#pragma once

// printf-style formatting with checked arguments, the same in every locale. An integer has 32
// bits, also with `l`; `ll`, `I64`, `I` and `z` make it 64 and `h` 16. `%s` takes text of either
// width. `%p` is 16 upper-case digits.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace foliant::platform {

struct FormatArgument {
  template <std::integral Integer>
  FormatArgument(Integer number) : value(static_cast<uint64_t>(number)) {}
  FormatArgument(double number) : value(number) {}
  FormatArgument(const void* address) : value(uint64_t{reinterpret_cast<uintptr_t>(address)}) {}
  FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
  FormatArgument(const char16_t* text) : value(std::u16string_view(text ? text : u"")) {}
  template <std::convertible_to<std::string_view> Text>
  requires std::is_class_v<Text> FormatArgument(const Text& text) : value(std::string_view(text)) {}
  template <std::convertible_to<std::u16string_view> Text>
  requires std::is_class_v<Text> FormatArgument(const Text& text)
      : value(std::u16string_view(text)) {}

  std::variant<uint64_t, double, std::string_view, std::u16string_view> value;
};

using FormatArguments = std::span<const FormatArgument>;

/// Both give the length of the whole text and write as much as fits, without a NUL. Nothing for
/// an unknown conversion, or an argument that is missing or of the wrong kind.
std::optional<size_t> Printf(std::span<char> out, std::string_view format,
                             FormatArguments arguments);
std::optional<size_t> Printf(std::span<char16_t> out, std::u16string_view format,
                             FormatArguments arguments);

}  // namespace foliant::platform
