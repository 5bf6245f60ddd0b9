/*
 * Turns a line from seen order into read order by reversing its leftward text in place.
 * PutInReadingOrder hands the text between tabs to Reorder, which reverses all of it or only its
 * leftward runs. ReverseButIslands does the reversing and keeps words and numbers within such text
 * readable.
 */
#include "standalone/text/reading_order.h"

#include <algorithm>

#include "standalone/text/characters.h"
#include "standalone/text/clusters.h"

namespace foliant::standalone {
namespace {

enum class Direction { Neutral, Rightward, Leftward, Number };

Direction DirectionOf(const Sort& sort) {
  const char32_t code = sort.text.front();
  if (IsRightToLeft(code)) return Direction::Leftward;
  if (IsDigit(code)) return Direction::Number;
  return IsLetter(code) || IsIdeographic(code) ? Direction::Rightward : Direction::Neutral;
}

bool IsLeftward(const Sort& sort) { return IsRightToLeft(sort.text.front()); }
bool IsRightward(const Sort& sort) { return DirectionOf(sort) == Direction::Rightward; }

/// The end of the word or number, or of the several words, that begin at `first` and are read
/// rightward within leftward text.
Sort* EndOfIsland(Sort* first, Sort* limit) {
  bool hasLetters = false;
  Sort* end = first;
  for (Sort* sort = first; sort != limit && !IsLeftward(*sort); ++sort) {
    if (DirectionOf(*sort) != Direction::Neutral) {
      hasLetters |= IsRightward(*sort);
      // Only a letter or digit moves the end, so neutral signs after the last one stay outside the
      // island.
      end = sort + 1;
    } else if (!hasLetters && (sort != end || sort->text == U" ")) {
      break;  // A number holds single separators, as in "1,250.5", and no space.
    }
  }
  return end;
}

void ReverseButIslands(Sort* first, Sort* end) {
  for (Sort* sort = first; sort != end;) {
    const Direction direction = DirectionOf(*sort);
    const bool isIsland = direction == Direction::Rightward || direction == Direction::Number;
    Sort* next = isIsland ? EndOfIsland(sort, end) : sort + 1;
    // The island is reversed here and again with the whole, which restores its order: with A and B
    // leftward, "12 BA" becomes "21 BA" and then "AB 12".
    std::reverse(sort, next);
    sort = next;
  }
  std::reverse(first, end);
}

void Reorder(std::span<Sort> text) {
  Sort* const end = text.data() + text.size();
  // Digits and neutral signs have no vote, and on a tie the text counts as rightward.
  if (std::ranges::count_if(text, IsLeftward) > std::ranges::count_if(text, IsRightward)) {
    ReverseButIslands(text.data(), end);
    return;
  }
  for (Sort* first = std::find_if(text.data(), end, IsLeftward); first != end;) {
    // The run stretches to the next rightward letter, then gives back the neutral signs and digits
    // at its end, which keep their place. It stops at `first` at the latest, which is leftward.
    Sort* last = std::find_if(first, end, IsRightward);
    while (!IsLeftward(*(last - 1))) --last;
    ReverseButIslands(first, last);
    first = std::find_if(last, end, IsLeftward);
  }
}

}  // namespace

void PutInReadingOrder(std::span<Sort> line) {
  if (std::ranges::none_of(line, IsLeftward)) return;
  ForEachCluster(
      line, [](const Sort& a, const Sort& b) { return !a.isTab && !b.isTab; }, Reorder);
}

}  // namespace foliant::standalone
