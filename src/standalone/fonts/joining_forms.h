#pragma once

// The forms that Arabic letters take by their neighbours, learnt from the glyphs that a page draws,
// so that a program of our own can join its letters as the page does.

#include <compare>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace foliant::standalone {

/// The shape of a letter by the letters that it joins: to the one before it, the one after, both
/// or neither.
enum class JoiningForm : uint8_t { kIsolated, kInitial, kMedial, kFinal };

/// A letter in its place in a word.
struct FormedLetter {
  char32_t letter = 0;
  JoiningForm form = JoiningForm::kIsolated;
  // NOLINTNEXTLINE(modernize-use-nullptr): the tool takes the synthesised 0 for a null pointer
  friend auto operator<=>(const FormedLetter&, const FormedLetter&) = default;
};

/// A letter in its form, with the letters that it joins before and after it in reading order.
struct LetterContext {
  FormedLetter before;
  FormedLetter letter;
  FormedLetter after;
  // NOLINTNEXTLINE(modernize-use-nullptr): the tool takes the synthesised 0 for a null pointer
  friend auto operator<=>(const LetterContext&, const LetterContext&) = default;
};

/// Whether shaping changes the glyph of `character`: a letter that joins one or both of its
/// neighbours.
bool TakesForms(char32_t character);

/// One glyph of a line, where it stands on the baseline and how far it reaches along it.
struct DrawnGlyph {
  int glyph = 0;
  /// What the glyph stands for: one letter, or the letters of a ligature.
  std::u32string text;
  float position = 0;
  float advance = 0;
};

/// The glyphs that a program was drawn by for a letter in one form (a key of one letter), or for
/// the letters of a ligature in theirs (a key of several).
struct DrawnForms {
  /// By key, glyph to the number of different pairs of neighbours that the page draws it beside.
  /// A face may draw a letter in a variant of its form beside particular letters only, as alef
  /// after lam; the glyph drawn beside the most different neighbours is the form's own.
  std::map<std::vector<FormedLetter>, std::map<int, int>> glyphs;
  /// The key, the glyph, and the letters before and after it, as seen so far.
  std::set<std::tuple<std::vector<FormedLetter>, int, char32_t, char32_t>> neighbours;
  /// By a letter in its form and the letters that it joins before and after it (a letter of 0
  /// where it joins none), glyph to the times that the page draws it so. A face may draw a form
  /// as a variant that fits the neighbour that it joins, as lam raised before hah.
  std::map<LetterContext, std::map<int, int>> contexts;
};

/// Counts the forms of the letters of one line of glyphs of one program, in the order in which
/// the page draws them: in reading order or from left to right, as producers do either. Glyphs
/// apart by more than a small gap belong to different words.
void CountForms(const std::vector<DrawnGlyph>& line, float em, DrawnForms& forms);

}  // namespace foliant::standalone
