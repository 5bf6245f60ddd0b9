#include "standalone/pdf/glyph_names.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "standalone/fonts/font_names.h"
#include "standalone/fonts/tex_layouts.h"
#include "utility/text/symbol_faces.h"

namespace foliant::standalone {
namespace {

constexpr std::string_view kUnicodePrefix = "uni";
constexpr size_t kDigitsPerUnit = 4;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastControl = 0x9F;
/// The codes of a simple font are single bytes.
constexpr size_t kSimpleCodes = 256;
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;
/// With its terminating zero; a longer name is cut, and then spells nothing known.
constexpr size_t kLongestGlyphName = 64;

/// What names no character: nothing, the replacement character, and controls other than the
/// white space that text uses.
bool IsNoCharacter(char32_t text) {
  const bool control = text < U' ' || (text >= kDelete && text <= kLastControl);
  return text == kReplacement || (control && text != U'\t' && text != U'\n' && text != U'\r');
}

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

/// The names that the /Differences of an /Encoding give the codes of a simple font; null for the
/// others.
std::array<const char*, kSimpleCodes> DifferenceNames(pdf_obj* encoding) {
  std::array<const char*, kSimpleCodes> names{};
  pdf_obj* differences = Lookup(encoding, "Differences");
  size_t code = 0;
  for (int i = 0, count = Call(pdf_array_len, differences); i < count; ++i) {
    pdf_obj* entry = Call(pdf_array_get, differences, i);
    if (Call(pdf_is_int, entry)) {
      code = static_cast<size_t>(std::max(Call(pdf_to_int, entry), 0));
    } else if (code < names.size()) {
      names[code++] = Call(pdf_to_name, entry);
    } else {
      ++code;
    }
  }
  return names;
}

/// What the /Encoding of a simple font names each code: its base encoding, then its /Differences.
/// Null where the PDF leaves the code to the program's own encoding.
std::array<const char*, kSimpleCodes> CodeNames(pdf_obj* dictionary) {
  std::array<const char*, kSimpleCodes> names{};
  pdf_obj* encoding = Lookup(dictionary, "Encoding");
  pdf_obj* base = Call(pdf_is_dict, encoding) ? Lookup(encoding, "BaseEncoding") : encoding;
  if (Call(pdf_is_name, base)) pdf_load_encoding(names.data(), Call(pdf_to_name, base));
  const std::array<const char*, kSimpleCodes> differences = DifferenceNames(encoding);
  for (size_t code = 0; code < names.size(); ++code) {
    if (differences[code]) names[code] = differences[code];
  }
  return names;
}

/// The name that a program with glyph names gives `glyph`; empty for a program without them.
std::string GlyphName(const pdf_font_desc& font, int glyph) {
  auto* face = static_cast<FT_Face>(Call(fz_font_ft_face, font.font));
  std::array<char, kLongestGlyphName> name{};
  if (!face || !FT_HAS_GLYPH_NAMES(face) ||
      FT_Get_Glyph_Name(face, static_cast<FT_UInt>(glyph), name.data(), name.size()) != 0) {
    return {};
  }
  return name.data();
}

bool IsToldByToUnicode(const pdf_font_desc& font, int code) {
  std::array<int, PDF_MRANGE_CAP> text{};
  const int count = font.to_unicode ? pdf_lookup_cmap_full(font.to_unicode,
                                                           static_cast<unsigned>(code), text.data())
                                    : 0;
  return count > 1 || (count == 1 && text[0] > 0);
}

/// A simple TrueType font flagged as one of symbols whose program maps its glyphs so: its
/// /Encoding reads its codes as letters while its glyphs are bullets, arrows or boxes.
bool IsSymbolFace(const pdf_font_desc& font, pdf_obj* kind) {
  if (!Call(pdf_name_eq, kind, PDF_NAME(TrueType)) || (font.flags & PDF_FD_SYMBOLIC) == 0)
    return false;
  auto* face = static_cast<FT_Face>(Call(fz_font_ft_face, font.font));
  return face &&
         std::ranges::any_of(std::span(face->charmaps, static_cast<size_t>(face->num_charmaps)),
                             [](FT_CharMap map) { return map->encoding == FT_ENCODING_MS_SYMBOL; });
}

/// Whether `name` only numbers `code` rather than naming a glyph: a few letters, then the code's
/// decimal or hexadecimal digits, as "a16", "g10" and "char16" do for code 16.
bool NumbersCode(std::string_view name, size_t code) {
  const size_t letters = std::min(name.find_first_of("0123456789"), name.size());
  const std::string_view digits = name.substr(letters);
  for (const int base : {kDecimal, kHexadecimal}) {
    size_t number = 0;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    if (letters > 0 && !digits.empty() && error == std::errc() &&
        stop == digits.data() + digits.size() && number == code)
      return true;
  }
  return false;
}

/// The layout of TeX that the font is in by its base name, its descriptor's name or its own /Name,
/// which Type 3 fonts may give in place of the others.
TexLayout TexLayoutOfFont(pdf_obj* dictionary) {
  for (pdf_obj* name :
       {Lookup(dictionary, "BaseFont"), Lookup(FontDescriptor(dictionary), "FontName"),
        Lookup(dictionary, "Name")}) {
    if (!Call(pdf_is_name, name)) continue;
    const TexLayout layout = TexLayoutOf(WithoutSubsetTag(Call(pdf_to_name, name)));
    if (layout != TexLayout::None) return layout;
  }
  return TexLayout::None;
}

/// Whether the program says that it holds symbols rather than letters: its OS/2 table names the
/// symbol character set among its code pages, as faces of bullets and signs do.
bool DeclaresSymbols(const pdf_font_desc& font) {
  constexpr FT_ULong kSymbolCharacterSet = 1UL << 31;
  // What the engine gives for a program without the table.
  constexpr FT_UShort kNoTable = 0xFFFF;
  auto* face = static_cast<FT_Face>(Call(fz_font_ft_face, font.font));
  const auto* os2 =
      face ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)) : nullptr;
  return os2 && os2->version >= 1 && os2->version != kNoTable &&
         (os2->ulCodePageRange1 & kSymbolCharacterSet) != 0;
}

/// What a glyph of a symbol face with no name of its own draws at `code`: what the face is known to
/// draw there, else, in a face that declares itself one of symbols, the code in the private-use
/// range that symbol fonts map, which the carried face draws. 0 where it tells nothing.
char32_t SymbolGlyphCharacter(const pdf_font_desc& font, std::string_view face, int code) {
  const char32_t known = SymbolFaceCharacter(face, static_cast<uint32_t>(code));
  if (known != 0) return known;
  return DeclaresSymbols(font) ? kFirstSymbol + static_cast<char32_t>(code) : 0;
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

char32_t NamedCharacter(const pdf_font_desc& font, int glyph) {
  const std::u32string spelled = SpelledGlyphName(GlyphName(font, glyph));
  return spelled.size() == 1 ? spelled[0] : 0;
}

bool TellsNoCharacter(std::u32string_view text) {
  return !text.empty() && std::ranges::all_of(text, IsNoCharacter);
}

char32_t SymbolCharacter(const pdf_font_desc& font, char32_t text, std::optional<uint32_t> code) {
  if ((font.flags & PDF_FD_SYMBOLIC) == 0 || !IsNoCharacter(text)) return 0;
  if (text > 0 && text != kReplacement) return kFirstSymbol + text;
  return code && *code <= kLastSymbolCode ? kFirstSymbol + *code : 0;
}

std::unordered_map<int, char32_t> StandInCodes(pdf_font_desc& font, pdf_obj* dictionary) {
  std::unordered_map<int, char32_t> codes;
  pdf_obj* kind = Lookup(dictionary, "Subtype");
  const bool type1 =
      Call(pdf_name_eq, kind, PDF_NAME(Type1)) || Call(pdf_name_eq, kind, PDF_NAME(MMType1));
  if (!font.font || font.font->t3procs) return codes;
  const bool symbols = IsSymbolFace(font, kind);
  if (!type1 && !symbols) return codes;
  const std::string_view face = WithoutSubsetTag(Call(pdf_to_name, Lookup(dictionary, "BaseFont")));
  const std::array<const char*, kSimpleCodes> names = CodeNames(dictionary);
  for (size_t code = 0; code < names.size(); ++code) {
    const auto id = static_cast<int>(code);
    // A symbol face's program maps the codes that the PDF leaves unnamed by itself.
    if ((!names[code] && !symbols) || IsToldByToUnicode(font, id)) continue;
    const int glyph = Call(pdf_font_cid_to_gid, &font, id);
    if (glyph <= 0) continue;
    const std::u32string named = names[code] ? SpelledGlyphName(names[code]) : std::u32string();
    const char32_t spelled = NamedCharacter(font, glyph);
    // A symbol whose glyph has no name that spells draws what its face draws at the code.
    const char32_t drawn = spelled != 0 ? spelled
                           : symbols    ? SymbolGlyphCharacter(font, face, id)
                                        : 0;
    const bool misread = !names[code] || (named.size() == 1 && named[0] != drawn);
    if (drawn != 0 && misread) codes[id] = drawn;
  }
  return codes;
}

std::unordered_map<int, std::u32string> LigatureCodes(pdf_obj* font) {
  std::unordered_map<int, std::u32string> codes;
  if (!font || Lookup(font, "ToUnicode")) return codes;
  if (Call(pdf_name_eq, Lookup(font, "Subtype"), PDF_NAME(Type0))) return codes;
  const std::array<const char*, kSimpleCodes> names = DifferenceNames(Lookup(font, "Encoding"));
  for (size_t code = 0; code < names.size(); ++code) {
    if (!names[code]) continue;
    std::u32string text = SpelledGlyphName(names[code]);
    if (text.size() > 1) codes[static_cast<int>(code)] = std::move(text);
  }
  return codes;
}

std::unordered_map<int, std::u32string> TexFontCodes(const pdf_font_desc& font,
                                                     pdf_obj* dictionary) {
  std::unordered_map<int, std::u32string> codes;
  if (!font.font || !font.font->t3procs || !dictionary || Lookup(dictionary, "ToUnicode"))
    return codes;
  const TexLayout layout = TexLayoutOfFont(dictionary);
  if (layout == TexLayout::None) return codes;
  const std::array<const char*, kSimpleCodes> names =
      DifferenceNames(Lookup(dictionary, "Encoding"));
  for (size_t code = 0; code < names.size(); ++code) {
    const char* name = names[code];
    const std::u32string named =
        name && !NumbersCode(name, code) ? SpelledGlyphName(name) : std::u32string();
    if (!named.empty() && !TellsNoCharacter(named)) continue;
    if (const std::optional text = TexLayoutText(layout, static_cast<uint8_t>(code)))
      codes[static_cast<int>(code)] = *text;
  }
  return codes;
}

}  // namespace foliant::standalone
