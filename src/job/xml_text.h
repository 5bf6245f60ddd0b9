#pragma once

// XML is built from pieces: `Append(xml, "<w:sz w:val=\"", size, "\"/>")`. A piece is UTF-8 text
// that is written as it is, an integer, or one of the wrappers below. Nothing depends on the
// locale.

#include <concepts>
#include <string_view>

#include "host/interface.h"
#include "utility/memory/containers.h"

namespace foliant {

inline constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
inline constexpr std::string_view kStandaloneXmlDeclaration =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

/// Any text as the content of an element.
struct XmlText {
  std::u16string_view text;
};

/// Any text as the value of an attribute in double quotes.
struct XmlAttribute {
  std::u16string_view text;
};

/// A number with two decimals.
struct Hundredths {
  double value = 0;
};

void AppendPiece(String& xml, XmlText piece);
void AppendPiece(String& xml, XmlAttribute piece);
void AppendPiece(String& xml, Hundredths piece);
void AppendInteger(String& xml, int64_t value);
inline void AppendPiece(String& xml, std::string_view piece) { xml += piece; }

/// A bool is written as 0 or 1, a char as itself.
template <std::integral Integer>
void AppendPiece(String& xml, Integer piece) {
  if constexpr (std::same_as<Integer, char>) {
    xml += piece;
  } else {
    AppendInteger(xml, static_cast<int64_t>(piece));
  }
}

template <typename... Pieces>
void Append(String& xml, const Pieces&... pieces) {
  (AppendPiece(xml, pieces), ...);
}

template <typename... Pieces>
String Concat(const Pieces&... pieces) {
  String text;
  Append(text, pieces...);
  return text;
}

/// Replaces ampersands, angle brackets and, if asked, double quotes by their entities.
void XmlEscape(U16String& text, bool escapeQuote);

/// Replaces the units that XML 1.0 forbids, or removes them when `replacement` is 0.
void StripInvalidXmlChars(U16String& text, char16_t replacement = u'?');

/// Six upper-case digits: red, green, blue.
String ColorRefToHex(ColorRef color);

}  // namespace foliant
