#pragma once

// Numbers as people type them into options and selections, whatever the locale.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace foliant::standalone {

/// Nothing unless all of `text` is one decimal number that `Number` can hold.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number number{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

/// Empty pieces count, so there is always at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The numbers of a list such as "4,0,17".
template <typename Number>
std::optional<std::vector<Number>> ParseNumbers(std::string_view text, char separator = ',') {
  std::vector<Number> numbers;
  for (const std::string_view piece : Split(text, separator)) {
    const std::optional<Number> number = ParseNumber<Number>(piece);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

/// The indices, from 0, of the pages that a text such as "1-3,7" names. Nothing when it is
/// malformed or names a page that is not there.
std::optional<std::vector<uint32_t>> ParsePageRanges(std::string_view text, uint32_t pageCount);

}  // namespace foliant::standalone
