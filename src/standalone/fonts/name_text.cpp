/*
 * Turns the raw bytes of a font's name into UTF-8. Bytes that are UTF-8 already pass unchanged;
 * otherwise each legacy code page may be tried, by way of the engine's CMaps, from bytes to a CID
 * and from the CID to Unicode. Evidence from the font program and from its dictionary decides
 * which reading wins, and the steps run from the strongest evidence to the weakest. An empty
 * string means "no answer" throughout, so a failed step falls through to the next.
 */
#include "standalone/fonts/name_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "platform/unicode.h"

namespace foliant::standalone {
namespace {

using CmapRef = EngineRef<pdf_cmap, pdf_drop_cmap, pdf_keep_cmap>;

/// A code page by the engine's CMaps: from its bytes to the CIDs of a character collection, and
/// from those to Unicode.
struct CodePage {
  std::string_view ordering;
  const char* toCids;
  const char* toUnicode;
};
constexpr std::array<CodePage, 4> kCodePages{{{"GB1", "GBK-EUC-H", "Adobe-GB1-UCS2"},
                                              {"Japan1", "90ms-RKSJ-H", "Adobe-Japan1-UCS2"},
                                              {"CNS1", "ETen-B5-H", "Adobe-CNS1-UCS2"},
                                              {"Korea1", "KSCms-UHC-H", "Adobe-Korea1-UCS2"}}};
constexpr unsigned char kFirstNonAscii = 0x80;

// Relies on the conversion putting U+FFFD where bytes are malformed. A name that truly spells
// U+FFFD therefore fails too, which keeps that character out of the results.
bool IsUtf8(std::string_view bytes) {
  return platform::ToUtf16(bytes).find(u'\uFFFD') == std::u16string::npos;
}

/// Empty where the code page has no character for a sequence of the bytes. ASCII stays itself.
std::string Decoded(std::string_view bytes, const CodePage& page) {
  std::string text;
  bool read = false;
  Attempt([&] {
    const CmapRef toCids(Call(pdf_load_system_cmap, page.toCids));
    const CmapRef toUnicode(Call(pdf_load_system_cmap, page.toUnicode));
    std::vector<unsigned char> codes(bytes.begin(), bytes.end());
    unsigned char* const end = codes.data() + codes.size();
    for (unsigned char* at = codes.data(); at < end;) {
      // Tested only where a sequence starts: the second byte of a pair may lie in the ASCII range,
      // as in 0x83 0x5C of Shift-JIS, and the decoder below takes it with the first.
      if (*at < kFirstNonAscii) {
        text += static_cast<char>(*at++);
        continue;
      }
      unsigned int code = 0;
      // At least one byte is consumed, or a sequence that the CMap does not know would loop
      // forever.
      at += std::max(pdf_decode_cmap(toCids.Get(), at, end, &code), 1);
      const int cid = pdf_lookup_cmap(toCids.Get(), code);
      std::array<int, PDF_MRANGE_CAP> characters{};
      const int count = cid > 0 ? pdf_lookup_cmap_full(toUnicode.Get(), cid, characters.data()) : 0;
      // Leaves the lambda with `read` still false, so the text gathered so far is dropped, not
      // returned in part.
      if (count <= 0) return;
      for (int i = 0; i < count; ++i) text += platform::EncodeUtf8(characters[i]);
    }
    read = true;
  });
  return read && IsUtf8(text) ? text : std::string();
}

std::string_view OrderingOf(pdf_obj* dictionary) {
  pdf_obj* descendant = Call(pdf_array_get, Lookup(dictionary, "DescendantFonts"), 0);
  return Call(pdf_to_text_string, Lookup(descendant, "CIDSystemInfo/Ordering"));
}

/// The names of the font's own program that are given in Unicode.
std::set<std::string> ProgramNames(const pdf_font_desc* font) {
  std::set<std::string> names;
  FT_Face face = font && font->font ? static_cast<FT_Face>(font->font->ft_face) : nullptr;
  if (!face) return names;
  for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face); ++i) {
    FT_SfntName name;
    // Other platforms and encodings store their names in other ways; the loop below reads UTF-16
    // with the high byte first.
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT ||
        name.encoding_id != TT_MS_ID_UNICODE_CS) {
      continue;
    }
    std::u16string units;
    // The bytes 0x5B 0x8B give the unit 0x5B8B; an odd last byte is ignored.
    for (FT_UInt k = 0; k + 1 < name.string_len; k += 2)
      units += static_cast<char16_t>(name.string[k] << 8 | name.string[k + 1]);
    names.insert(platform::ToUtf8(units));
  }
  return names;
}

std::string FamilyOfProgram(const pdf_font_desc* font) {
  FT_Face face = font && font->font ? static_cast<FT_Face>(font->font->ft_face) : nullptr;
  const std::string family = face && face->family_name ? face->family_name : "";
  return IsUtf8(family) ? family : std::string();
}

/// The bytes that are UTF-8, without the others.
std::string Utf8Only(std::string_view bytes) {
  std::string text = platform::ToUtf8(platform::ToUtf16(bytes));
  for (size_t at; (at = text.find("\xEF\xBF\xBD")) != std::string::npos;) text.erase(at, 3);
  return text;
}

}  // namespace

std::string NameAsText(std::string_view bytes, const pdf_font_desc* font, pdf_obj* dictionary) {
  if (IsUtf8(bytes)) return std::string(bytes);
  std::string_view ordering;
  Attempt([&] { ordering = OrderingOf(dictionary); });
  // The code page of the character collection goes first.
  std::vector<const CodePage*> pages;
  // For "Japan1" the order becomes Japan1, GB1, CNS1, Korea1; an ordering that matches none leaves
  // the table's order.
  for (const CodePage& page : kCodePages) {
    if (ordering == page.ordering)
      pages.insert(pages.begin(), &page);
    else
      pages.push_back(&page);
  }
  // Read at the first need: the tables of a code page are large.
  std::vector<std::optional<std::string>> readings(pages.size());
  // A failed reading is kept as an empty string, so it is not tried again. `readings` never grows,
  // so the references stay valid.
  const auto reading = [&](size_t index) -> const std::string& {
    if (!readings[index]) readings[index] = Decoded(bytes, *pages[index]);
    return *readings[index];
  };

  const std::set<std::string> programNames = ProgramNames(font);
  for (size_t i = 0; i < pages.size() && !programNames.empty(); ++i) {
    if (!reading(i).empty() && programNames.contains(reading(i))) return reading(i);
  }
  // The front page proves nothing by itself: without a match it is merely the table's first.
  if (pages.front()->ordering == ordering && !reading(0).empty()) return reading(0);
  if (std::string family = FamilyOfProgram(font); !family.empty()) return family;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!reading(i).empty()) return reading(i);
  }
  return Utf8Only(bytes);
}

}  // namespace foliant::standalone
