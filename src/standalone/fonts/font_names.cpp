#include "standalone/fonts/font_names.h"

#include "standalone/fonts/name_text.h"

#include <algorithm>
#include <array>

namespace foliant::standalone {
namespace {

/// What PostScript names add to the family, longest first where one ends another.
constexpr std::array<std::string_view, 9> kSuffixes = {
    "PSMT", "MT", "PS", "BoldItalic", "BoldOblique", "Bold", "Italic", "Oblique", "Regular"};

struct OfficeName {
  std::string_view pdf;
  std::string_view office;
};
/// The families of the fonts that every PDF reader has, and those that one draws as another of the
/// same widths, named as office applications know them; readers have metric twins of those.
constexpr std::array<OfficeName, 5> kOfficeNames = {{{"Helvetica", "Arial"},
                                                     {"Times", "Times New Roman"},
                                                     {"Courier", "Courier New"},
                                                     {"New Century Schlbk", "Century Schoolbook"},
                                                     {"Book Antiqua", "Palatino Linotype"}}};
/// Base names whose family goes on past the hyphen.
constexpr std::array<OfficeName, 1> kHyphenatedFamilies = {{{"Helvetica-Narrow", "Arial Narrow"}}};

constexpr size_t kSubsetTagLength = 6;

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// A suffix counts where it follows the end of a word: "ArialMT", not "CMT".
std::string_view WithoutSuffixes(std::string_view stem) {
  for (bool cut = true; cut;) {
    cut = false;
    for (const std::string_view suffix : kSuffixes) {
      if (stem.size() <= suffix.size() || !stem.ends_with(suffix)) continue;
      const char before = stem[stem.size() - suffix.size() - 1];
      if (!IsLower(before) && !IsDigit(before) && before != ' ') continue;
      stem = Trimmed(stem.substr(0, stem.size() - suffix.size()));
      cut = true;
      break;
    }
  }
  return stem;
}

/// A family that a descriptor gives in words may still end in the short form of a style, as in
/// "Name MyriadBdIt". Each is cut where it ends a word and the face has that style.
std::string_view WithoutShortStyles(std::string_view family, bool bold, bool italic) {
  const std::pair<std::string_view, bool> styles[] = {{"It", italic}, {"Bd", bold}, {"Rg", true}};
  for (const auto& [style, has] : styles) {
    if (!has || family.size() <= style.size() || !family.ends_with(style)) continue;
    const char before = family[family.size() - style.size() - 1];
    if (IsLower(before) || IsDigit(before)) family.remove_suffix(style.size());
  }
  return family;
}

/// After a small letter, or after capitals when a small letter follows.
bool StartsWord(std::string_view name, size_t i) {
  const bool endsCapitals = i + 1 < name.size() && IsUpper(name[i - 1]) && IsLower(name[i + 1]);
  return IsLower(name[i - 1]) || endsCapitals;
}

/// "TimesNewRoman" is "Times New Roman" and "MSMincho" "MS Mincho"; a name with spaces has its
/// words.
std::string SplitWords(std::string_view name) {
  if (name.find(' ') != name.npos) return std::string(name);
  std::string words;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && IsUpper(name[i]) && StartsWord(name, i)) words += ' ';
    words += name[i];
  }
  return words;
}

std::string OfficeFamily(std::string family) {
  for (const OfficeName& name : kOfficeNames) {
    if (family == name.pdf) return std::string(name.office);
  }
  return family;
}

}  // namespace

std::string_view WithoutSubsetTag(std::string_view name) {
  // Some producers write the tag of a family apart, as if it were words: "ABCDE F+ Name".
  const size_t plus = name.find('+');
  if (plus == name.npos) return name;
  const std::string_view tag = name.substr(0, plus);
  const auto capitals = static_cast<size_t>(std::ranges::count_if(tag, IsUpper));
  const bool tagged = capitals == kSubsetTagLength &&
                      std::ranges::all_of(tag, [](char c) { return IsUpper(c) || c == ' '; }) &&
                      tag.front() != ' ';
  return tagged ? Trimmed(name.substr(plus + 1)) : name;
}

std::string FamilyFromBaseName(std::string_view baseName) {
  baseName = Trimmed(WithoutSubsetTag(baseName));
  for (const OfficeName& name : kHyphenatedFamilies) {
    if (baseName.starts_with(name.pdf)) return std::string(name.office);
  }
  // What follows a "+" after the tag tells an encoding of the font, as in "Name+20".
  const std::string_view stem =
      WithoutSuffixes(Trimmed(baseName.substr(0, baseName.find_first_of("-,+"))));
  return OfficeFamily(SplitWords(stem.empty() ? baseName : stem));
}

pdf_obj* FontDescriptor(pdf_obj* dictionary) {
  if (pdf_obj* descriptor = Lookup(dictionary, "FontDescriptor")) return descriptor;
  pdf_obj* descendant = Call(pdf_array_get, Lookup(dictionary, "DescendantFonts"), 0);
  return Lookup(descendant, "FontDescriptor");
}

std::string FamilyOfFont(pdf_obj* dictionary, std::string_view baseName, bool bold, bool italic) {
  pdf_obj* given = Lookup(FontDescriptor(dictionary), "FontFamily");
  const std::string text = Call(pdf_is_name, given)
                               ? NameAsText(Call(pdf_to_name, given), nullptr, dictionary)
                               : std::string(Call(pdf_to_text_string, given));
  const std::string_view family = Trimmed(WithoutSubsetTag(text));
  if (family.empty()) return FamilyFromBaseName(baseName);
  return OfficeFamily(std::string(WithoutShortStyles(family, bold, italic)));
}

}  // namespace foliant::standalone
