#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foliant::platform {

/// The scheme without its colon, or empty. A single letter is a drive and no scheme.
std::u16string_view UrlScheme(std::u16string_view text);

inline bool PathIsURL(std::u16string_view text) { return !UrlScheme(text).empty(); }

/// Resolves `relative` against `base` as RFC 3986 does. Either may be an absolute path, which
/// counts as its file URL. A `relative` that has a scheme stays as it is.
std::u16string UrlCombine(std::u16string_view base, std::u16string_view relative);

struct UrlEscaping {
  bool browserMode = false;  ///< Leaves the query and the fragment as they are.
  bool spacesOnly = false;
  bool percent = false;  ///< Escapes '%' too.
};

/// Writes the UTF-8 bytes that a URL cannot hold as %XX.
std::u16string UrlEscape(std::u16string_view text, UrlEscaping escaping);

/// Turns each %XX into the character of that number. No result for a '%' without two hexadecimal
/// digits.
std::optional<std::u16string> UrlUnescape(std::u16string_view text);

/// 0 to 15, or -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(char32_t digit) {
  if (digit >= '0' && digit <= '9') return static_cast<int>(digit - '0');
  if (digit >= 'A' && digit <= 'F') return static_cast<int>(digit - 'A' + 10);
  if (digit >= 'a' && digit <= 'f') return static_cast<int>(digit - 'a' + 10);
  return -1;
}

/// The byte of the %XX that `text` begins with, if it does.
template <typename Char>
constexpr std::optional<unsigned char> LeadingEscape(std::basic_string_view<Char> text) {
  if (text.size() < 3 || text[0] != '%') return std::nullopt;
  const int high = HexDigitValue(static_cast<char32_t>(text[1]));
  const int low = HexDigitValue(static_cast<char32_t>(text[2]));
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<unsigned char>(high * 16 + low);
}

}  // namespace foliant::platform
