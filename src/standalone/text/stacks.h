#pragma once

#include <limits>

#include "standalone/text/phrase.h"

namespace foliant::standalone {

/// The heights between which a block stays clear of the blocks above and below it.
struct Room {
  float ceiling = std::numeric_limits<float>::max();
  float floor = std::numeric_limits<float>::lowest();
};

/// Lines one below the other that become one block.
struct Stack {
  std::vector<Phrase> lines;
  Room room;
};

/// Shares out the free height between the text that ends at `lower` and the text that begins at
/// `upper` below it.
void PartRooms(Room& above, float lower, float upper, Room& below);

/// Joins the phrases of one column into lines and appends their stacks. What overlaps other text
/// gets a stack of its own. Moves from `phrases`.
void StackLines(std::span<Phrase> phrases, Room room, std::vector<Stack>& stacks);

}  // namespace foliant::standalone
