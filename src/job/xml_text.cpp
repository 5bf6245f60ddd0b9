/*
 * Formats text, numbers and colours as XML and appends them to a UTF-8 string. AppendEscaped takes
 * text through three steps: forbidden units are replaced, special characters become entities, and
 * the result is converted to UTF-8. The Append template in the header selects an AppendPiece
 * overload for each piece.
 */
#include "job/xml_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "utility/numeric.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

constexpr bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr bool IsValidAlone(char16_t unit) {
  if (unit < u' ') return unit == u'\t' || unit == u'\n' || unit == u'\r';
  // A surrogate is valid only as half of a pair, which the caller has to check; XML also excludes
  // 0xFFFE and 0xFFFF.
  return !IsHigh(unit) && !IsLow(unit) && unit < 0xFFFE;
}

void AppendEscaped(String& xml, std::u16string_view raw, bool escapeQuote) {
  U16String text(raw);
  // Comes before the conversion so that ToUtf8 gets no unpaired surrogate.
  StripInvalidXmlChars(text);
  XmlEscape(text, escapeQuote);
  xml += ToUtf8(text);
}

}  // namespace

void AppendPiece(String& xml, XmlText piece) { AppendEscaped(xml, piece.text, false); }

void AppendPiece(String& xml, XmlAttribute piece) { AppendEscaped(xml, piece.text, true); }

void AppendPiece(String& xml, Hundredths piece) {
  // Rounding to whole hundredths first lets the carry reach the integer part: 1.999 becomes 200
  // and is written as 2.00.
  const int64_t hundredths = Round<int64_t>(std::abs(piece.value) * 100);
  // A tiny negative value such as -0.001 rounds to 0 and is written as 0.00, without a sign.
  if (piece.value < 0 && hundredths != 0) xml += '-';
  Append(xml, hundredths / 100, '.', hundredths / 10 % 10, hundredths % 10);
}

void AppendInteger(String& xml, int64_t value) {
  // Enough for the longest value, the minimum of int64_t, with 19 digits and a sign.
  std::array<char, 20> digits;
  const char* end = std::to_chars(digits.begin(), digits.end(), value).ptr;
  xml.append(digits.data(), end - digits.data());
}

void XmlEscape(U16String& text, bool escapeQuote) {
  const std::u16string_view special = escapeQuote ? u"&<>\"" : u"&<>";
  if (text.find_first_of(special) == U16String::npos) return;

  // Building a second string in a single pass keeps the ampersands of new entities from being
  // escaped again.
  U16String escaped;
  for (const char16_t unit : text) {
    switch (unit) {
      case u'&': escaped += u"&amp;"; break;
      case u'<': escaped += u"&lt;"; break;
      case u'>': escaped += u"&gt;"; break;
      case u'"': escaped += escapeQuote ? u"&quot;" : u"\""; break;
      default: escaped += unit;
    }
  }
  text = std::move(escaped);
}

void StripInvalidXmlChars(U16String& text, char16_t replacement) {
  // Compacts in place: `kept` never overtakes `i`, so no unit is overwritten before it is read.
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsValidAlone(text[i])) {
      text[kept++] = text[i];
    } else if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // Steps `i` onto the low surrogate, so that the loop does not meet it again as an unpaired
      // one.
      text[kept++] = text[i++];
      text[kept++] = text[i];
    } else if (replacement != 0) {
      text[kept++] = replacement;
    }
  }
  text.resize(kept);
}

String ColorRefToHex(ColorRef color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  String hex;
  // Red is in the lowest byte, and each byte gives its high digit first: 0x00C0FF1A becomes
  // 1AFFC0.
  for (const int shift : {4, 0, 12, 8, 20, 16}) hex += kDigits[(color >> shift) & 0xF];
  return hex;
}

}  // namespace foliant
