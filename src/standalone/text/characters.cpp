/*
 * Classifies single characters and repairs the text built from them, using fixed code ranges and
 * tables and keeping no state. AppendUnit and AppendMark build up a string in place, joining
 * surrogate halves and composing accented letters, with CombiningForm giving the mark for an
 * accent that stands by itself. CleanText reduces text to plain characters, and IsListMarker and
 * IsCurrencySign judge whole words.
 */
#include "standalone/text/characters.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace foliant::standalone {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSoftHyphen = 0xAD;
constexpr char32_t kFirstLigature = 0xFB00;
constexpr std::array<std::u32string_view, 7> kLigatures = {U"ff",  U"fi", U"fl", U"ffi",
                                                           U"ffl", U"st", U"st"};

struct Accent {
  char32_t mark;
  std::u32string_view spacingForms;
  std::u32string_view bases;
  std::u32string_view composed;  ///< In the order of `bases`.
};

// `bases` and `composed` must stay equally long, as a position in one is used in the other. The
// dotless ı composes to the same letter as i.
constexpr std::array<Accent, 13> kAccents = {{
    {0x300, U"`ˋ", U"AEIOUaeiouı", U"ÀÈÌÒÙàèìòùì"},
    {0x301, U"´ˊ", U"ACEILNORSUYZaceilnorsuyzı", U"ÁĆÉÍĹŃÓŔŚÚÝŹáćéíĺńóŕśúýźí"},
    {0x302, U"^ˆ", U"AEIOUaeiouı", U"ÂÊÎÔÛâêîôûî"},
    {0x303, U"~˜", U"ANOano", U"ÃÑÕãñõ"},
    {0x304, U"¯ˉ", U"AEIOUaeiouı", U"ĀĒĪŌŪāēīōūī"},
    {0x306, U"˘", U"AGUagu", U"ĂĞŬăğŭ"},
    {0x307, U"˙", U"EIZez", U"ĖİŻėż"},
    {0x308, U"¨", U"AEIOUYaeiouyı", U"ÄËÏÖÜŸäëïöüÿï"},
    {0x30A, U"˚", U"AUau", U"ÅŮåů"},
    {0x30B, U"˝", U"OUou", U"ŐŰőű"},
    {0x30C, U"ˇ", U"CDENRSTZcenrsz", U"ČĎĚŇŘŠŤŽčěňřšž"},
    {0x327, U"¸", U"CSTcst", U"ÇŞŢçşţ"},
    {0x328, U"˛", U"AEae", U"ĄĘąę"},
}};

struct Range {
  char32_t first;
  char32_t last;
};

bool IsIn(char32_t code, std::initializer_list<Range> ranges) {
  return std::ranges::any_of(
      ranges, [code](Range range) { return range.first <= code && code <= range.last; });
}

bool IsAnyOf(char32_t code, std::u32string_view codes) {
  return codes.find(code) != std::u32string_view::npos;
}

bool IsBlank(char32_t code) {
  // Tab and line breaks are also control characters, so CleanText has to test for blanks before it
  // looks for codes that are no character.
  return IsAnyOf(code, U" \t\n\r\u00A0\u202F\u205F\u3000") || IsIn(code, {{0x2000, 0x200A}});
}

bool IsNoCharacter(char32_t code) {
  return code > 0x10FFFF ||
         IsIn(code, {{0, 0x1F}, {0x7F, 0x9F}, {0xD800, 0xDFFF}, {0xFFFE, 0xFFFF}});
}

bool IsBullet(char32_t code) {
  constexpr Range kShapesAndDingbats{0x25A0, 0x27BF};
  constexpr Range kSymbolFonts{0xF020, 0xF0FF};
  return IsAnyOf(code, U"•‣⁃∙·") || IsIn(code, {kShapesAndDingbats, kSymbolFonts});
}

bool IsOrdinal(std::u32string_view label) {
  constexpr size_t kMostDigits = 2;
  const auto isRoman = [](char32_t code) { return IsAnyOf(code, U"ivxIVX"); };
  // A label such as "()" is empty once its brackets are gone, and all_of would accept it.
  if (label.empty()) return false;
  // Roman numerals are checked by their letters only, so "iiii" passes too. Two digits at most
  // keep a year such as "2020." from counting as a list number.
  return (label.size() == 1 && IsLetter(label[0])) || std::ranges::all_of(label, isRoman) ||
         (label.size() <= kMostDigits && std::ranges::all_of(label, IsDigit));
}

}  // namespace

std::u32string CleanText(std::u32string_view text) {
  std::u32string clean;
  for (const char32_t code : text) {
    if (code >= U' ' && code <= U'~') {
      clean += code;
    } else if (IsBlank(code)) {
      clean += U' ';
    } else if (code == kSoftHyphen) {
      clean += U'-';  // It has a glyph, so it is shown.
    } else if (code >= kFirstLigature && code - kFirstLigature < kLigatures.size()) {
      // U+FB03 is 3 places after the first ligature and becomes "ffi".
      clean += kLigatures[code - kFirstLigature];
    } else if (!IsAnyOf(code, U"\u200B\uFEFF")) {
      // Zero-width characters vanish, while controls, lone surrogates and codes past U+10FFFF
      // leave a visible replacement.
      clean += IsNoCharacter(code) ? kReplacement : code;
    }
  }
  return clean;
}

bool IsDigit(char32_t code) { return IsIn(code, {{U'0', U'9'}, {0x660, 0x669}, {0x6F0, 0x6F9}}); }

bool IsLetter(char32_t code) {
  if (code < 0xC0) return (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
  // The multiplication and division signs lie among the accented Latin letters. Ideographs are
  // beyond these ranges and do not count as letters.
  return !IsAnyOf(code, U"×÷") && !IsDigit(code) && IsIn(code, {{0xC0, 0x2AF}, {0x370, 0x1FFF}});
}

bool IsRightToLeft(char32_t code) {
  // Arabic digits lie within the first range but are left out, since numbers run from left to
  // right.
  return code >= 0x590 && !IsDigit(code) &&
         IsIn(code, {{0x590, 0x8FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFC}, {0x10800, 0x10FFF}});
}

bool IsCombiningMark(char32_t code) {
  return code >= 0x300 && IsIn(code, {{0x300, 0x36F},
                                      {0x591, 0x5BD},
                                      {0x5C1, 0x5C2},
                                      {0x610, 0x61A},
                                      {0x64B, 0x65F},
                                      {0x670, 0x670},
                                      {0x20D0, 0x20FF},
                                      {0x3099, 0x309A}});
}

std::optional<char32_t> CombiningForm(char32_t accent) {
  // Most ASCII text leaves here without a search of the table; the accents ^, ` and ~ get past.
  if (accent < U'^' || (accent >= U'a' && accent <= U'z')) return std::nullopt;
  for (const Accent& known : kAccents) {
    if (IsAnyOf(accent, known.spacingForms)) return known.mark;
  }
  return std::nullopt;
}

void AppendUnit(std::u32string& text, char32_t unit) {
  // A high surrogate waits as the last element until its low half arrives: 0xD835 followed by
  // 0xDC00 becomes U+1D400. A half that finds no partner stays in the text as it is.
  if (text.empty() || !platform::IsHighSurrogate(text.back()) || !platform::IsLowSurrogate(unit)) {
    text += unit;
    return;
  }
  const std::array<char16_t, 2> units{static_cast<char16_t>(text.back()),
                                      static_cast<char16_t>(unit)};
  std::u16string_view pair(units.data(), units.size());
  text.back() = platform::TakeCodePoint(pair);
}

void AppendMark(std::u32string& text, char32_t mark) {
  const auto* accent = std::ranges::find(kAccents, mark, &Accent::mark);
  if (accent != kAccents.end() && !text.empty() && IsAnyOf(text.back(), accent->bases)) {
    // For "e" and U+0301 the base is at index 14, where `composed` has "é". A mark without a
    // fitting base is appended as a character of its own.
    text.back() = accent->composed[accent->bases.find(text.back())];
  } else {
    text += mark;
  }
}

bool IsListMarker(std::u32string_view word) {
  // A single character can only be a bullet; "a" or "1" needs a closing sign to count.
  if (word.size() < 2) return !word.empty() && IsBullet(word[0]);
  if (!IsAnyOf(word.back(), U".)]")) return false;
  word.remove_suffix(1);
  // The opening bracket is optional and need not match the closing one: "(iv)", "iv)" and "iv."
  // all come down to "iv".
  if (IsAnyOf(word.front(), U"([")) word.remove_prefix(1);
  return IsOrdinal(word);
}

bool IsCurrencySign(std::u32string_view word) {
  return word.size() == 1 && IsAnyOf(word[0], U"$€£¥");
}

}  // namespace foliant::standalone
