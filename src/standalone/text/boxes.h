#pragma once

// The boxes of lines, paragraphs and blocks are not the bounds of their ink. A word processor gives
// each line exactly the paragraph's pitch, or the height of its box when it stands alone, and the
// plug-in spaces paragraphs by the gaps between their boxes. So the boxes are those slots: then the
// text of a block ends where its box does, and nothing below it is pushed down.

#include "standalone/text/paragraphs.h"
#include "standalone/text/stacks.h"

namespace foliant::standalone {

/// Boxes are in the layer's space, with the lower y in `top`.
struct ParagraphBox {
  Paragraph paragraph;
  RectF box;
  float firstAscent = 0;  ///< The first line's slot above its baseline; it may be cut short.
  float ascent = 0;
  float descent = 0;  ///< Below the baseline, positive.
};

struct BlockBox {
  std::vector<ParagraphBox> paragraphs;
  RectF box;
};

/// The blocks of one stack: it is parted where paragraphs lie far apart.
std::vector<BlockBox> LayOutBlocks(std::span<const Paragraph> paragraphs, Room room);

}  // namespace foliant::standalone
