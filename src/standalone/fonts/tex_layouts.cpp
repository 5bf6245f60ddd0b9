#include "standalone/fonts/tex_layouts.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>

namespace foliant::standalone {
namespace {

/// A code that stands for a text of its own.
struct CodeText {
  uint8_t code = 0;
  std::u32string_view text;
};

/// Codes from `first` on, each standing for one of `characters` in turn.
struct CodeRun {
  uint8_t first = 0;
  std::u32string_view characters;
};

/// A layout's lone codes by code, then its runs, the first that holds a code telling it, then the
/// five ligatures from ff to ffl from `firstLigature`; `base` tells the codes that it shares with
/// another.
struct Layout {
  std::span<const CodeText> codes;
  std::span<const CodeRun> runs;
  std::optional<uint8_t> firstLigature;
  const Layout* base = nullptr;
};

constexpr size_t kCodes = 256;

/// Each character of Latin-1 at its number, for the runs of codes that stand for those.
constexpr std::array<char32_t, kCodes> kLatin1 = [] {
  std::array<char32_t, kCodes> characters{};
  for (size_t code = 0; code < kCodes; ++code) characters[code] = static_cast<char32_t>(code);
  return characters;
}();

constexpr std::u32string_view Latin1(uint8_t first, uint8_t last) {
  return {&kLatin1[first], static_cast<size_t>(last - first + 1)};
}

constexpr std::u32string_view kLigatures[] = {U"ff", U"fi", U"fl", U"ffi", U"ffl"};
/// The accents from grave to ogonek, where the European fonts and their companion have them.
constexpr std::u32string_view kAccents = U"`´ˆ˜¨˝˚ˇ˘¯˙¸˛";
/// The mark that only parts letters which would otherwise be joined.
constexpr std::u32string_view kNoJoin = U"\u200C";

/// Code 0x18 is the small zero that follows "%" in a per mille sign.
constexpr CodeText kCorkCodes[] = {
    {0x17, kNoJoin}, {0x18, U"0"}, {0x20, U"␣"},  {0x27, U"’"}, {0x60, U"‘"},
    {0x7F, U"-"},    {0xD7, U"Œ"}, {0xDF, U"SS"}, {0xF7, U"œ"}, {0xFF, U"ß"},
};
constexpr CodeRun kCorkRuns[] = {
    {0x00, kAccents},
    {0x0D, U"‚‹›“”„«»–—"},
    {0x19, U"ıȷ"},
    {0x21, Latin1(0x21, 0x7E)},
    {0x80, U"ĂĄĆČĎĚĘĞĹĽŁŃŇŊŐŔŘŚŠŞŤŢŰŮŸŹŽŻĲİđ§"},
    {0xA0, U"ăąćčďěęğĺľłńňŋőŕřśšşťţűůÿźžżĳ¡¿£"},
    {0xC0, Latin1(0xC0, 0xFF)},
};

constexpr CodeText kClassicCodes[] = {
    {0x22, U"”"}, {0x27, U"’"}, {0x3C, U"¡"}, {0x3E, U"¿"}, {0x5C, U"“"},
};
constexpr CodeRun kClassicRuns[] = {
    {0x00, U"ΓΔΘΛΞΠΣΥΦΨΩ"}, {0x10, U"ıȷ`´ˇ˘¯˚¸ßæœøÆŒØ"}, {0x5E, U"ˆ˙‘"},
    {0x7B, U"–—˝˜¨"},       {0x21, Latin1(0x21, 0x7E)},
};

/// The typewriter fonts keep ASCII where the others have quotes and dashes, and arrows and a
/// straight quote where they have ligatures.
constexpr CodeText kClassicTypewriterCodes[] = {
    {0x0D, U"'"}, {0x20, U"␣"}, {0x27, U"’"}, {0x60, U"‘"}, {0x7F, U"¨"},
};
constexpr CodeRun kClassicTypewriterRuns[] = {
    {0x0B, U"↑↓"}, {0x0E, U"¡¿"}, {0x21, Latin1(0x21, 0x7E)}};

constexpr CodeText kTextCompanionCodes[] = {
    {0x0D, U"‚"}, {0x12, U"„"}, {0x17, kNoJoin}, {0x1F, kNoJoin}, {0x20, U"␢"}, {0x24, U"$"},
    {0x27, U"'"}, {0x2A, U"∗"}, {0x2C, U","},    {0x4D, U"℧"},    {0x4F, U"◯"}, {0x57, U"Ω"},
    {0x5B, U"⟦"}, {0x5D, U"⟧"}, {0x60, U"`"},    {0x63, U"⚮"},    {0x64, U"†"}, {0x6D, U"⚭"},
    {0x6E, U"♪"}, {0x7E, U"~"}, {0xAB, U"🄯"}, {0xAD, U"℗"},    {0xB8, U"※"}, {0xBB, U"√"},
    {0xBF, U"€"}, {0xD6, U"×"}, {0xF6, U"÷"},
};
/// The digits, which it draws in the old style, and the signs that it shares with Latin-1.
constexpr CodeRun kTextCompanionRuns[] = {
    {0x00, kAccents},
    {0x15, U"–—"},
    {0x18, U"←→"},
    {0x2E, U".⁄"},
    {0x30, Latin1(0x30, 0x39)},
    {0x3C, U"〈−〉"},
    {0x5E, U"↑↓"},
    {0x80, U"˘ˇ˝"},
    {0x84, U"†‡‖‰•℃$¢ƒ₡₩₦₲₱₤℞‽⸘₫™‱¶฿№⁒℮◦℠⁅⁆"},
    {0xA2, Latin1(0xA2, 0xBE)},
};

constexpr Layout kCork{kCorkCodes, kCorkRuns, 0x1B};
constexpr Layout kClassic{kClassicCodes, kClassicRuns, 0x0B};
constexpr Layout kClassicTypewriter{kClassicTypewriterCodes, kClassicTypewriterRuns, {}, &kClassic};
constexpr Layout kTextCompanion{kTextCompanionCodes, kTextCompanionRuns};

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
    case TexLayout::Cork: return &kCork;
    case TexLayout::TextCompanion: return &kTextCompanion;
    case TexLayout::Classic: return &kClassic;
    case TexLayout::ClassicTypewriter: return &kClassicTypewriter;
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
      if (code < run.first) continue;
      const size_t offset = code - run.first;
      if (offset < run.characters.size()) return run.characters.substr(offset, 1);
    }
    if (at->firstLigature && code >= *at->firstLigature) {
      const size_t ligature = code - *at->firstLigature;
      if (ligature < std::size(kLigatures)) return kLigatures[ligature];
    }
  }
  return std::nullopt;
}

}  // namespace foliant::standalone
