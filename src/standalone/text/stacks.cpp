#include "standalone/text/stacks.h"

#include <algorithm>
#include <utility>

namespace foliant::standalone {
namespace {

// In points.
constexpr float kBlockClearance = 2.1F;  ///< The plug-in takes closer blocks for overlapping.
constexpr float kSameWall = 3;

// In ems.
constexpr float kLeastPitch = 0.7F;
constexpr float kMostOverlap = 0.3F;

bool Extends(const Phrase& line, const Phrase& next) {
  return next.left >= line.right - kMostOverlap * next.size && !next.IsWalledFrom(line) &&
         CanShareLine(line.size, next.size);
}

std::vector<Phrase> JoinIntoLines(std::span<Phrase> phrases) {
  std::vector<Phrase> lines;
  ForEachBaseline(phrases, [&](std::span<Phrase> row) {
    for (Phrase& phrase : row) {
      if (&phrase != &row.front() && Extends(lines.back(), phrase)) {
        lines.back().Append(phrase);
      } else {
        lines.push_back(std::move(phrase));
      }
    }
  });
  return lines;
}

bool IsClearBelow(const Phrase& above, const Phrase& line) {
  return above.baseline - line.baseline >= kLeastPitch * line.size;
}

/// Of two lines that are too close to follow each other, the one with less text is taken out.
std::vector<Phrase> TakeOutOverlaps(std::vector<Phrase>& lines) {
  std::vector<Phrase> kept;
  std::vector<Phrase> loose;
  for (Phrase& line : lines) {
    const auto collides = [&] { return !kept.empty() && !IsClearBelow(kept.back(), line); };
    while (collides() && kept.back().glyphs.size() < line.glyphs.size()) {
      loose.push_back(std::move(kept.back()));
      kept.pop_back();
    }
    (collides() ? loose : kept).push_back(std::move(line));
  }
  lines = std::move(kept);
  return loose;
}

/// The plug-in measures a cell's indents from the edges of the block, so a block must not reach
/// from a cell into a wider one or out of its table.
bool HasSameWall(const Phrase& a, const Phrase& b) {
  return a.wall <= b.wall + kSameWall && b.wall <= a.wall + kSameWall;
}

}  // namespace

void PartRooms(Room& above, float lower, float upper, Room& below) {
  const float middle = (lower + upper) / 2;
  above.floor = middle + kBlockClearance / 2;
  below.ceiling = middle - kBlockClearance / 2;
}

void StackLines(std::span<Phrase> phrases, Room room, std::vector<Stack>& stacks) {
  std::vector<Phrase> lines = JoinIntoLines(phrases);
  std::vector<Phrase> loose = TakeOutOverlaps(lines);

  Stack stack{.room = room};
  for (Phrase& line : lines) {
    if (!stack.lines.empty() && !HasSameWall(stack.lines.back(), line)) {
      Stack next{.room = room};
      PartRooms(stack.room, stack.lines.back().Lower(), line.Upper(), next.room);
      stacks.push_back(std::exchange(stack, std::move(next)));
    }
    stack.lines.push_back(std::move(line));
  }
  if (!stack.lines.empty()) stacks.push_back(std::move(stack));
  for (Phrase& line : loose) stacks.emplace_back().lines.push_back(std::move(line));
}

}  // namespace foliant::standalone
