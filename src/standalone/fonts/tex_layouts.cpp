#include "standalone/fonts/tex_layouts.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace foliant::standalone {
namespace {

struct CodeText {
  uint8_t code = 0;
  std::u32string_view text;
};

/// Codes that stand for the characters of Latin-1 that bear their numbers.
struct CodeRun {
  uint8_t first = 0;
  uint8_t last = 0;
};

constexpr size_t kCodes = 256;

/// Each character of Latin-1 at its number, which the runs of codes stand for.
constexpr std::array<char32_t, kCodes> kLatin1 = [] {
  std::array<char32_t, kCodes> characters{};
  for (size_t code = 0; code < kCodes; ++code) characters[code] = static_cast<char32_t>(code);
  return characters;
}();

/// A layout's codes by code, then its runs; `base` tells those that it shares with another.
struct Layout {
  std::span<const CodeText> codes;
  std::span<const CodeRun> runs;
  const Layout* base = nullptr;
};

constexpr CodeRun kAscii[] = {{0x21, 0x7E}};
constexpr CodeRun kAsciiAndLatin1[] = {{0x21, 0x7E}, {0xC0, 0xFF}};

/// Code 0x17 only parts letters that would otherwise be joined, as a zero width non-joiner does,
/// and 0x18 is the small zero that follows "%" in a per mille sign.
constexpr CodeText kCork[] = {
    {0x00, U"`"},   {0x01, U"´"},   {0x02, U"ˆ"}, {0x03, U"˜"},  {0x04, U"¨"},  {0x05, U"˝"},
    {0x06, U"˚"},   {0x07, U"ˇ"},   {0x08, U"˘"}, {0x09, U"¯"},  {0x0A, U"˙"},  {0x0B, U"¸"},
    {0x0C, U"˛"},   {0x0D, U"‚"},   {0x0E, U"‹"}, {0x0F, U"›"},  {0x10, U"“"},  {0x11, U"”"},
    {0x12, U"„"},   {0x13, U"«"},   {0x14, U"»"}, {0x15, U"–"},  {0x16, U"—"},  {0x17, U"\u200C"},
    {0x18, U"0"},   {0x19, U"ı"},   {0x1A, U"ȷ"}, {0x1B, U"ff"}, {0x1C, U"fi"}, {0x1D, U"fl"},
    {0x1E, U"ffi"}, {0x1F, U"ffl"}, {0x20, U"␣"}, {0x27, U"’"},  {0x60, U"‘"},  {0x7F, U"-"},
    {0x80, U"Ă"},   {0x81, U"Ą"},   {0x82, U"Ć"}, {0x83, U"Č"},  {0x84, U"Ď"},  {0x85, U"Ě"},
    {0x86, U"Ę"},   {0x87, U"Ğ"},   {0x88, U"Ĺ"}, {0x89, U"Ľ"},  {0x8A, U"Ł"},  {0x8B, U"Ń"},
    {0x8C, U"Ň"},   {0x8D, U"Ŋ"},   {0x8E, U"Ő"}, {0x8F, U"Ŕ"},  {0x90, U"Ř"},  {0x91, U"Ś"},
    {0x92, U"Š"},   {0x93, U"Ş"},   {0x94, U"Ť"}, {0x95, U"Ţ"},  {0x96, U"Ű"},  {0x97, U"Ů"},
    {0x98, U"Ÿ"},   {0x99, U"Ź"},   {0x9A, U"Ž"}, {0x9B, U"Ż"},  {0x9C, U"Ĳ"},  {0x9D, U"İ"},
    {0x9E, U"đ"},   {0x9F, U"§"},   {0xA0, U"ă"}, {0xA1, U"ą"},  {0xA2, U"ć"},  {0xA3, U"č"},
    {0xA4, U"ď"},   {0xA5, U"ě"},   {0xA6, U"ę"}, {0xA7, U"ğ"},  {0xA8, U"ĺ"},  {0xA9, U"ľ"},
    {0xAA, U"ł"},   {0xAB, U"ń"},   {0xAC, U"ň"}, {0xAD, U"ŋ"},  {0xAE, U"ő"},  {0xAF, U"ŕ"},
    {0xB0, U"ř"},   {0xB1, U"ś"},   {0xB2, U"š"}, {0xB3, U"ş"},  {0xB4, U"ť"},  {0xB5, U"ţ"},
    {0xB6, U"ű"},   {0xB7, U"ů"},   {0xB8, U"ÿ"}, {0xB9, U"ź"},  {0xBA, U"ž"},  {0xBB, U"ż"},
    {0xBC, U"ĳ"},   {0xBD, U"¡"},   {0xBE, U"¿"}, {0xBF, U"£"},  {0xD7, U"Œ"},  {0xDF, U"SS"},
    {0xF7, U"œ"},   {0xFF, U"ß"},
};

constexpr CodeText kClassic[] = {
    {0x00, U"Γ"},  {0x01, U"Δ"},  {0x02, U"Θ"},   {0x03, U"Λ"},   {0x04, U"Ξ"}, {0x05, U"Π"},
    {0x06, U"Σ"},  {0x07, U"Υ"},  {0x08, U"Φ"},   {0x09, U"Ψ"},   {0x0A, U"Ω"}, {0x0B, U"ff"},
    {0x0C, U"fi"}, {0x0D, U"fl"}, {0x0E, U"ffi"}, {0x0F, U"ffl"}, {0x10, U"ı"}, {0x11, U"ȷ"},
    {0x12, U"`"},  {0x13, U"´"},  {0x14, U"ˇ"},   {0x15, U"˘"},   {0x16, U"¯"}, {0x17, U"˚"},
    {0x18, U"¸"},  {0x19, U"ß"},  {0x1A, U"æ"},   {0x1B, U"œ"},   {0x1C, U"ø"}, {0x1D, U"Æ"},
    {0x1E, U"Œ"},  {0x1F, U"Ø"},  {0x22, U"”"},   {0x27, U"’"},   {0x3C, U"¡"}, {0x3E, U"¿"},
    {0x5C, U"“"},  {0x5E, U"ˆ"},  {0x5F, U"˙"},   {0x60, U"‘"},   {0x7B, U"–"}, {0x7C, U"—"},
    {0x7D, U"˝"},  {0x7E, U"˜"},  {0x7F, U"¨"},
};

/// Where the typewriter fonts differ from the others of their family.
constexpr CodeText kClassicTypewriter[] = {
    {0x0B, U"↑"},  {0x0C, U"↓"}, {0x0D, U"'"}, {0x0E, U"¡"},  {0x0F, U"¿"}, {0x20, U"␣"},
    {0x22, U"\""}, {0x3C, U"<"}, {0x3E, U">"}, {0x5C, U"\\"}, {0x5E, U"^"}, {0x5F, U"_"},
    {0x7B, U"{"},  {0x7C, U"|"}, {0x7D, U"}"}, {0x7E, U"~"},
};

constexpr CodeText kTextCompanion[] = {
    {0x00, U"`"},  {0x01, U"´"}, {0x02, U"ˆ"}, {0x03, U"˜"}, {0x04, U"¨"},  {0x05, U"˝"},
    {0x06, U"˚"},  {0x07, U"ˇ"}, {0x08, U"˘"}, {0x09, U"¯"}, {0x0A, U"˙"},  {0x0B, U"¸"},
    {0x0C, U"˛"},  {0x0D, U"‚"}, {0x12, U"„"}, {0x15, U"–"}, {0x16, U"—"},  {0x17, U"\u200C"},
    {0x18, U"←"},  {0x19, U"→"}, {0x1F, U"\u200C"},  {0x20, U"␢"}, {0x24, U"$"},  {0x27, U"'"},
    {0x2A, U"∗"},  {0x2C, U","}, {0x2E, U"."}, {0x2F, U"⁄"}, {0x3C, U"〈"}, {0x3D, U"−"},
    {0x3E, U"〉"}, {0x4D, U"℧"}, {0x4F, U"◯"}, {0x57, U"Ω"}, {0x5B, U"⟦"},  {0x5D, U"⟧"},
    {0x5E, U"↑"},  {0x5F, U"↓"}, {0x60, U"`"}, {0x63, U"⚮"}, {0x64, U"†"},  {0x6D, U"⚭"},
    {0x6E, U"♪"},  {0x7E, U"~"}, {0x80, U"˘"}, {0x81, U"ˇ"}, {0x82, U"˝"},  {0x84, U"†"},
    {0x85, U"‡"},  {0x86, U"‖"}, {0x87, U"‰"}, {0x88, U"•"}, {0x89, U"℃"},  {0x8A, U"$"},
    {0x8B, U"¢"},  {0x8C, U"ƒ"}, {0x8D, U"₡"}, {0x8E, U"₩"}, {0x8F, U"₦"},  {0x90, U"₲"},
    {0x91, U"₱"},  {0x92, U"₤"}, {0x93, U"℞"}, {0x94, U"‽"}, {0x95, U"⸘"},  {0x96, U"₫"},
    {0x97, U"™"},  {0x98, U"‱"}, {0x99, U"¶"}, {0x9A, U"฿"}, {0x9B, U"№"},  {0x9C, U"⁒"},
    {0x9D, U"℮"},  {0x9E, U"◦"}, {0x9F, U"℠"}, {0xA0, U"⁅"}, {0xA1, U"⁆"},  {0xAB, U"🄯"},
    {0xAD, U"℗"},  {0xB8, U"※"}, {0xBB, U"√"}, {0xBF, U"€"}, {0xD6, U"×"},  {0xF6, U"÷"},
};

/// The digits, which it draws in the old style, and the signs that it shares with Latin-1.
constexpr CodeRun kTextCompanionRuns[] = {{0x30, 0x39}, {0xA2, 0xAA}, {0xAC, 0xAC},
                                          {0xAE, 0xB7}, {0xB9, 0xBA}, {0xBC, 0xBE}};

constexpr Layout kCorkLayout{kCork, kAsciiAndLatin1};
constexpr Layout kClassicLayout{kClassic, kAscii};
constexpr Layout kClassicTypewriterLayout{kClassicTypewriter, {}, &kClassicLayout};
constexpr Layout kTextCompanionLayout{kTextCompanion, kTextCompanionRuns};

/// The shapes of the first family whose fonts are of mathematics or of other symbols.
constexpr std::string_view kClassicSymbolShapes[] = {"bsy", "ex", "mi", "mib", "sy", "tex"};
constexpr std::string_view kClassicTypewriterShapes[] = {"itt", "sltt", "tcsc", "tt"};
/// The European fonts and their companion are named by two letters of family, two of shape and
/// series, and four digits of size in hundredths of a point.
constexpr size_t kEuropeanLetters = 4;
constexpr size_t kEuropeanDigits = 4;
/// The first family's size in points.
constexpr size_t kMostClassicDigits = 2;

constexpr std::string_view kLowerLetters = "abcdefghijklmnopqrstuvwxyz";

const Layout* LayoutFor(TexLayout layout) {
  switch (layout) {
    case TexLayout::Cork: return &kCorkLayout;
    case TexLayout::TextCompanion: return &kTextCompanionLayout;
    case TexLayout::Classic: return &kClassicLayout;
    case TexLayout::ClassicTypewriter: return &kClassicTypewriterLayout;
    case TexLayout::None: break;
  }
  return nullptr;
}

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAmong(std::string_view shape, std::span<const std::string_view> shapes) {
  return std::ranges::find(shapes, shape) != shapes.end();
}

TexLayout ClassicLayoutOf(std::string_view shape) {
  if (IsAmong(shape, kClassicSymbolShapes)) return TexLayout::None;
  return IsAmong(shape, kClassicTypewriterShapes) ? TexLayout::ClassicTypewriter
                                                  : TexLayout::Classic;
}

}  // namespace

TexLayout TexLayoutOf(std::string_view name) {
  std::string lower(name);
  std::ranges::transform(lower, lower.begin(), ToLower);
  const std::string_view whole = lower;
  const std::string_view letters = whole.substr(0, whole.find_first_not_of(kLowerLetters));
  const std::string_view digits = whole.substr(letters.size());
  if (letters.size() < 3 || digits.empty() || !std::ranges::all_of(digits, IsDigit))
    return TexLayout::None;
  const std::string_view family = letters.substr(0, 2);
  const bool european = letters.size() == kEuropeanLetters && digits.size() == kEuropeanDigits;
  if (family == "ec" && european) return TexLayout::Cork;
  if (family == "tc" && european) return TexLayout::TextCompanion;
  if (family == "cm" && digits.size() <= kMostClassicDigits)
    return ClassicLayoutOf(letters.substr(family.size()));
  return TexLayout::None;
}

std::optional<std::u32string_view> TexLayoutText(TexLayout layout, uint8_t code) {
  for (const Layout* at = LayoutFor(layout); at; at = at->base) {
    const auto found = std::ranges::lower_bound(at->codes, code, {}, &CodeText::code);
    if (found != at->codes.end() && found->code == code) return found->text;
    for (const CodeRun& run : at->runs) {
      if (code >= run.first && code <= run.last) return std::u32string_view(&kLatin1[code], 1);
    }
  }
  return std::nullopt;
}

}  // namespace foliant::standalone
