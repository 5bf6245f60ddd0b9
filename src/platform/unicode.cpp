#include "platform/unicode.h"

#include <cstdint>
#include <optional>

namespace foliant::platform {
namespace {

constexpr char16_t kStrayByteBase = 0xDC00;

/// Removes the first character of `text`; takes nothing when it is malformed.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text.front());
  const size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 0 || length > text.size() || lead > 0xF4) return std::nullopt;

  char32_t value = length == 1 ? lead : lead & (0x7FU >> length);
  for (const char next : text.substr(1, length - 1)) {
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = value << 6 | (next & 0x3F);
  }
  const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  if (overlong || IsSurrogate(value) || value > 0x10FFFF) return std::nullopt;
  text.remove_prefix(length);
  return value;
}

char16_t TakeStrayByte(std::string_view& text) {
  const auto byte = static_cast<uint8_t>(text.front());
  text.remove_prefix(1);
  return kStrayByteBase + byte;
}

std::string TakeAsUtf8(std::u16string_view& text) {
  const char32_t value = TakeCodePoint(text);
  return EncodeUtf8(IsSurrogate(value) ? kReplacementCharacter : value);
}

std::u16string TakeAsUtf16(std::string_view& text) {
  if (const auto value = TakeUtf8(text)) return EncodeUtf16(*value);
  text.remove_prefix(1);
  return {kReplacementCharacter};
}

template <typename From, typename To, typename Take>
size_t Convert(std::basic_string_view<From> text, std::span<To> out, Take take) {
  size_t length = 0;
  while (!text.empty()) {
    if (static_cast<char32_t>(text.front()) < 0x80) {
      if (length < out.size()) out[length] = static_cast<To>(text.front());
      ++length;
      text.remove_prefix(1);
      continue;
    }
    const auto units = take(text);
    if (length + units.size() <= out.size()) units.copy(&out[length], units.size());
    length += units.size();
  }
  return length;
}

}  // namespace

std::string EncodeUtf8(char32_t codePoint) {
  const auto lead = [=](char32_t mark, int shift) { return char(mark | codePoint >> shift); };
  const auto tail = [=](int shift) { return char(0x80 | (codePoint >> shift & 0x3F)); };
  if (codePoint < 0x80) return {lead(0, 0)};
  if (codePoint < 0x800) return {lead(0xC0, 6), tail(0)};
  if (codePoint < 0x10000) return {lead(0xE0, 12), tail(6), tail(0)};
  return {lead(0xF0, 18), tail(12), tail(6), tail(0)};
}

std::u16string EncodeUtf16(char32_t codePoint) {
  if (codePoint < 0x10000) return {static_cast<char16_t>(codePoint)};
  return {static_cast<char16_t>(0xD800 | ((codePoint - 0x10000) >> 10 & 0x3FF)),
          static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF))};
}

size_t WideToMultiByte(std::u16string_view text, std::span<char> out) {
  return Convert(text, out, TakeAsUtf8);
}

size_t MultiByteToWide(std::string_view text, std::span<char16_t> out) {
  return Convert(text, out, TakeAsUtf16);
}

std::string ToUtf8(std::u16string_view text) {
  std::string converted(WideToMultiByte(text, {}), 0);
  WideToMultiByte(text, converted);
  return converted;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string converted(MultiByteToWide(text, {}), 0);
  MultiByteToWide(text, converted);
  return converted;
}

std::u16string FromSystemName(std::string_view name) {
  std::u16string converted;
  while (!name.empty()) {
    const auto value = TakeUtf8(name);
    converted += EncodeUtf16(value ? *value : TakeStrayByte(name));
  }
  return converted;
}

std::string ToSystemName(std::u16string_view name) {
  std::string converted;
  while (!name.empty()) {
    if (name.front() >= kStrayByteBase + 0x80 && name.front() <= kStrayByteBase + 0xFF) {
      converted += static_cast<char>(name.front() - kStrayByteBase);
      name.remove_prefix(1);
    } else {
      converted += TakeAsUtf8(name);
    }
  }
  return converted;
}

}  // namespace foliant::platform
