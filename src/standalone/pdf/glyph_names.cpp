#include "standalone/pdf/glyph_names.h"

#include <charconv>

namespace foliant::standalone {
namespace {

constexpr std::string_view kUnicodePrefix = "uni";
constexpr size_t kDigitsPerUnit = 4;
constexpr char32_t kReplacement = 0xFFFD;

/// "uni00660069" as "fi"; empty for any other name.
std::u32string SpelledUnicodeGroups(std::string_view name) {
  if (!name.starts_with(kUnicodePrefix)) return {};
  name.remove_prefix(kUnicodePrefix.size());
  if (name.empty() || name.size() % kDigitsPerUnit != 0) return {};
  std::u32string text;
  for (size_t at = 0; at < name.size(); at += kDigitsPerUnit) {
    uint32_t unit = 0;
    const char* end = name.data() + at + kDigitsPerUnit;
    const auto [stop, error] = std::from_chars(name.data() + at, end, unit, 16);
    if (error != std::errc() || stop != end) return {};
    text += static_cast<char32_t>(unit);
  }
  return text;
}

}  // namespace

std::u32string SpelledGlyphName(std::string_view name) {
  name = name.substr(0, name.find('.'));
  std::u32string text;
  while (!name.empty()) {
    const std::string part(name.substr(0, name.find('_')));
    name.remove_prefix(std::min(name.size(), part.size() + 1));
    std::u32string spelled = SpelledUnicodeGroups(part);
    if (spelled.empty()) {
      const int character = fz_unicode_from_glyph_name(part.c_str());
      if (character <= 0 || static_cast<char32_t>(character) == kReplacement) return {};
      spelled = static_cast<char32_t>(character);
    }
    text += spelled;
  }
  return text;
}

std::unordered_map<int, std::u32string> LigatureCodes(pdf_obj* font) {
  std::unordered_map<int, std::u32string> codes;
  if (!font || Lookup(font, "ToUnicode")) return codes;
  if (Call(pdf_name_eq, Lookup(font, "Subtype"), PDF_NAME(Type0))) return codes;
  pdf_obj* differences = Lookup(font, "Encoding/Differences");
  int code = 0;
  for (int i = 0, count = Call(pdf_array_len, differences); i < count; ++i) {
    pdf_obj* entry = Call(pdf_array_get, differences, i);
    if (Call(pdf_is_int, entry)) {
      code = Call(pdf_to_int, entry);
      continue;
    }
    std::u32string text = SpelledGlyphName(Call(pdf_to_name, entry));
    if (text.size() > 1) codes[code] = std::move(text);
    ++code;
  }
  return codes;
}

}  // namespace foliant::standalone
