#include "standalone/fonts/joining_forms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

namespace foliant::standalone {
namespace {

/// How a character joins its neighbours: not at all, to the one before it only, to both, as a
/// joiner that others join, or not at all while letting its neighbours join across it (a mark).
enum class Joining : uint8_t { kNone, kBefore, kBoth, kCausing, kTransparent };

struct JoiningRange {
  char32_t first;
  char32_t last;
  Joining joining;
};

// The Arabic letters and marks, and the joiners; every other character joins nothing.
constexpr std::array kJoiningRanges{
    JoiningRange{0x0610, 0x061A, Joining::kTransparent},
    JoiningRange{0x0620, 0x0620, Joining::kBoth},
    JoiningRange{0x0622, 0x0625, Joining::kBefore},
    JoiningRange{0x0626, 0x0626, Joining::kBoth},
    JoiningRange{0x0627, 0x0627, Joining::kBefore},
    JoiningRange{0x0628, 0x0628, Joining::kBoth},
    JoiningRange{0x0629, 0x0629, Joining::kBefore},
    JoiningRange{0x062A, 0x062E, Joining::kBoth},
    JoiningRange{0x062F, 0x0632, Joining::kBefore},
    JoiningRange{0x0633, 0x063F, Joining::kBoth},
    JoiningRange{0x0640, 0x0640, Joining::kCausing},
    JoiningRange{0x0641, 0x0647, Joining::kBoth},
    JoiningRange{0x0648, 0x0648, Joining::kBefore},
    JoiningRange{0x0649, 0x064A, Joining::kBoth},
    JoiningRange{0x064B, 0x065F, Joining::kTransparent},
    JoiningRange{0x066E, 0x066F, Joining::kBoth},
    JoiningRange{0x0670, 0x0670, Joining::kTransparent},
    JoiningRange{0x0671, 0x0673, Joining::kBefore},
    JoiningRange{0x0675, 0x0677, Joining::kBefore},
    JoiningRange{0x0678, 0x0687, Joining::kBoth},
    JoiningRange{0x0688, 0x0699, Joining::kBefore},
    JoiningRange{0x069A, 0x06BF, Joining::kBoth},
    JoiningRange{0x06C0, 0x06C0, Joining::kBefore},
    JoiningRange{0x06C1, 0x06C2, Joining::kBoth},
    JoiningRange{0x06C3, 0x06CB, Joining::kBefore},
    JoiningRange{0x06CC, 0x06CC, Joining::kBoth},
    JoiningRange{0x06CD, 0x06CD, Joining::kBefore},
    JoiningRange{0x06CE, 0x06CE, Joining::kBoth},
    JoiningRange{0x06CF, 0x06CF, Joining::kBefore},
    JoiningRange{0x06D0, 0x06D1, Joining::kBoth},
    JoiningRange{0x06D2, 0x06D3, Joining::kBefore},
    JoiningRange{0x06D5, 0x06D5, Joining::kBefore},
    JoiningRange{0x06D6, 0x06DC, Joining::kTransparent},
    JoiningRange{0x06DF, 0x06E4, Joining::kTransparent},
    JoiningRange{0x06E7, 0x06E8, Joining::kTransparent},
    JoiningRange{0x06EA, 0x06ED, Joining::kTransparent},
    JoiningRange{0x06EE, 0x06EF, Joining::kBefore},
    JoiningRange{0x06FA, 0x06FC, Joining::kBoth},
    JoiningRange{0x06FF, 0x06FF, Joining::kBoth},
    JoiningRange{0x200D, 0x200D, Joining::kCausing},
};

/// The table's last Arabic character, and the one character after them that joins.
constexpr char32_t kLastArabicJoining = 0x06FF;
constexpr char32_t kZeroWidthJoiner = 0x200D;
static_assert(kJoiningRanges[kJoiningRanges.size() - 2].last == kLastArabicJoining &&
              kJoiningRanges.back().first == kZeroWidthJoiner);

/// In ems: glyphs further apart than this stand in different words.
constexpr float kMostJoinedGap = 0.1F;

Joining JoiningOf(char32_t character) {
  // Every character of a line is asked about, and most are of other scripts.
  if (character < kJoiningRanges.front().first ||
      (character > kLastArabicJoining && character != kZeroWidthJoiner)) {
    return Joining::kNone;
  }
  const auto range = std::ranges::find_if(kJoiningRanges, [&](const JoiningRange& entry) {
    return character >= entry.first && character <= entry.last;
  });
  return range == kJoiningRanges.end() ? Joining::kNone : range->joining;
}

bool JoinsAfter(Joining joining) {
  return joining == Joining::kBoth || joining == Joining::kCausing;
}

bool JoinsBefore(Joining joining) {
  return joining == Joining::kBoth || joining == Joining::kBefore || joining == Joining::kCausing;
}

/// A character of the line in reading order, and the glyph that draws it.
struct Placed {
  char32_t character;
  size_t glyph;
  Joining joining;
};

/// The glyphs in reading order: from right to left, as the letters of a line of Arabic stand.
/// Producers either write them so or from left to right; the letters tell which.
std::vector<size_t> ReadingOrder(const std::vector<DrawnGlyph>& line) {
  float rightwards = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i].text.size() != 1 || !TakesForms(line[i].text[0])) continue;
    rightwards += line[i + 1].position > line[i].position ? 1 : -1;
  }
  std::vector<size_t> order(line.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (rightwards > 0) std::ranges::reverse(order);
  return order;
}

JoiningForm FormOf(bool joinsBefore, bool joinsAfter) {
  if (joinsBefore && joinsAfter) return JoiningForm::kMedial;
  if (joinsBefore) return JoiningForm::kFinal;
  return joinsAfter ? JoiningForm::kInitial : JoiningForm::kIsolated;
}

}  // namespace

bool TakesForms(char32_t character) {
  const Joining joining = JoiningOf(character);
  return joining == Joining::kBoth || joining == Joining::kBefore;
}

void CountForms(const std::vector<DrawnGlyph>& line, float em, DrawnForms& forms) {
  const std::vector<size_t> order = ReadingOrder(line);
  // Two glyphs that follow each other touch when the space that they take is hardly more than
  // their advances.
  const auto touch = [&](size_t one, size_t other) {
    const DrawnGlyph& a = line[one];
    const DrawnGlyph& b = line[other];
    const float start = std::min(a.position, b.position);
    const float end = std::max(a.position + a.advance, b.position + b.advance);
    return end - start - a.advance - b.advance <= kMostJoinedGap * em;
  };
  std::vector<Placed> characters;
  for (const size_t glyph : order) {
    for (const char32_t character : line[glyph].text)
      characters.push_back({character, glyph, JoiningOf(character)});
  }
  // The neighbour that each character joins across marks, within its word.
  const auto neighbour = [&](size_t at, int step) -> const Placed* {
    const size_t glyph = characters[at].glyph;
    for (auto k = static_cast<std::ptrdiff_t>(at) + step; k >= 0 && k < std::ssize(characters);
         k += step) {
      const Placed& other = characters[static_cast<size_t>(k)];
      if (other.joining == Joining::kTransparent) continue;
      return other.glyph == glyph || touch(glyph, other.glyph) ? &other : nullptr;
    }
    return nullptr;
  };
  // Each character in its form, and whether it joins the ones before and after it.
  std::vector<FormedLetter> formed;
  std::vector<std::pair<bool, bool>> joins;
  for (size_t at = 0; at < characters.size(); ++at) {
    const Placed& character = characters[at];
    const Placed* before = neighbour(at, -1);
    const Placed* after = neighbour(at, 1);
    const bool joinsBefore =
        JoinsBefore(character.joining) && before && JoinsAfter(before->joining);
    const bool joinsAfter = JoinsAfter(character.joining) && after && JoinsBefore(after->joining);
    formed.push_back({character.character, FormOf(joinsBefore, joinsAfter)});
    joins.emplace_back(joinsBefore, joinsAfter);
  }
  // The letter in its form that the character at `at` joins in the direction of `step`.
  const auto joined = [&](size_t at, int step) -> FormedLetter {
    const bool joinsThere = step < 0 ? joins[at].first : joins[at].second;
    for (auto k = static_cast<std::ptrdiff_t>(at) + step;
         joinsThere && k >= 0 && k < std::ssize(characters); k += step) {
      if (characters[static_cast<size_t>(k)].joining != Joining::kTransparent)
        return formed[static_cast<size_t>(k)];
    }
    return {};
  };
  std::vector<FormedLetter> key;
  for (size_t at = 0; at < characters.size(); ++at) {
    const Placed& character = characters[at];
    const Placed* after = neighbour(at, 1);
    key.push_back(formed[at]);
    const bool lastOfGlyph =
        at + 1 == characters.size() || characters[at + 1].glyph != character.glyph;
    if (!lastOfGlyph) continue;
    // A letter by itself, or a ligature of Arabic letters and marks.
    const bool counts = key.size() == 1 ? TakesForms(key[0].letter)
                                        : std::ranges::all_of(key, [](const FormedLetter& letter) {
                                            return JoiningOf(letter.letter) != Joining::kNone;
                                          });
    if (counts) {
      const int drawn = line[character.glyph].glyph;
      const Placed* first = neighbour(at + 1 - key.size(), -1);
      const std::tuple seen{key, drawn, first ? first->character : 0, after ? after->character : 0};
      if (forms.neighbours.insert(seen).second) ++forms.glyphs[key][drawn];
      if (key.size() == 1) ++forms.contexts[{joined(at, -1), key[0], joined(at, 1)}][drawn];
    }
    key.clear();
  }
}

}  // namespace foliant::standalone
