#include "utility/system/urls.h"

#include "utility/text/format.h"
#include "utility/text/utf.h"

namespace foliant {

U16String CombineUrl(std::u16string_view base, std::u16string_view relative) {
  return U16String(platform::UrlCombine(base, relative));
}

U16String GetUrlScheme(std::u16string_view url) { return U16String(platform::UrlScheme(url)); }

std::optional<U16String> EscapeUrl(std::u16string_view text, UrlEscaping escaping) {
  if (text.empty()) return std::nullopt;
  return U16String(platform::UrlEscape(text, escaping));
}

std::optional<U16String> UnescapeUrl(std::u16string_view text) {
  const auto plain = platform::UrlUnescape(text);
  if (!plain || plain->empty()) return std::nullopt;
  return U16String(*plain);
}

U16String UnescapeUtf8Url(std::u16string_view text) {
  const String escaped = ToUtf8(text);
  String bytes;
  for (std::string_view rest = escaped; !rest.empty();) {
    const unsigned char byte = platform::LeadingEscape(rest).value_or(0);
    bytes += byte != 0 ? static_cast<char>(byte) : rest[0];
    rest.remove_prefix(byte != 0 ? 3 : 1);
  }
  return ToUtf16(bytes);
}

void EscapeJsonText(std::u16string_view text, U16String& out) {
  constexpr std::u16string_view kSpecial = u"\"\\\b\t\n\f\r";
  constexpr std::u16string_view kLetters = u"\"\\btnfr";
  for (const char16_t unit : text) {
    if (const size_t index = kSpecial.find(unit); index != std::u16string_view::npos) {
      out += {u'\\', kLetters[index]};
    } else if (unit < u' ') {
      out += Format(u"\\u%.4X", unsigned{unit});
    } else {
      out += unit;
    }
  }
}

}  // namespace foliant
