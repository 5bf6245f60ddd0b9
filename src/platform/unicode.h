#pragma once

// Conversions between UTF-16 and the system's 8-bit ("ANSI") code page, which is UTF-8, and the
// little of Unicode that both programs need.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace foliant::platform {

inline constexpr char16_t kByteOrderMark = 0xFEFF;
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

/// Of the East Asian scripts that put no spaces between words, and stand upright in vertical
/// lines: ideographs, kana, and the full-width forms.
constexpr bool IsIdeographic(char32_t code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFF00 && code <= 0xFFEF) || (code >= 0x20000 && code <= 0x3FFFF);
}

/// Removes the first character of `text`, which is not empty. A lone surrogate comes as it is.
constexpr char32_t TakeCodePoint(std::u16string_view& text) {
  const char32_t first = text.front();
  text.remove_prefix(1);
  if (!IsHighSurrogate(first) || text.empty() || !IsLowSurrogate(text.front())) return first;
  const char32_t second = text.front();
  text.remove_prefix(1);
  return 0x10000 + ((first & 0x3FF) << 10) + (second & 0x3FF);
}

/// The encoding of one code point; it is short enough to need no heap.
std::string EncodeUtf8(char32_t codePoint);
std::u16string EncodeUtf16(char32_t codePoint);

/// Both give the length of the whole conversion and write the whole characters that fit, without
/// a NUL; so an empty `out` only measures. What is malformed becomes U+FFFD.
size_t WideToMultiByte(std::u16string_view text, std::span<char> out);
size_t MultiByteToWide(std::string_view text, std::span<char16_t> out);

std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

/// For file names and program arguments, which need not be UTF-8: a stray byte travels as a lone
/// surrogate from U+DC80 up, so that the way back reaches the same file.
std::u16string FromSystemName(std::string_view name);
std::string ToSystemName(std::u16string_view name);

}  // namespace foliant::platform
