#include "standalone/text/boxes.h"

#include <algorithm>
#include <cmath>

namespace foliant::standalone {
namespace {

/// Where word processors put the baseline in a line of exact height.
constexpr float kShareAboveBaseline = 0.8F;

// In ems.
constexpr float kSingleLineHeight = 1.15F;
constexpr float kLeastAscent = 0.6F;
constexpr float kLeastDescent = 0.05F;
constexpr float kMostOverrun = 0.2F;

// In points.
constexpr float kRoundingMargin = 0.01F;
constexpr float kLeastWidth = 0.5F;
/// The plug-in fills the gap between two blocks with empty lines of 13.8 points.
constexpr float kBlockGap = 14.5F;

float PitchOf(const Paragraph& paragraph) {
  const std::span<const Phrase> lines = paragraph.lines;
  if (lines.size() == 1) return kSingleLineHeight * lines.front().size;
  return (lines.front().baseline - lines.back().baseline) / static_cast<float>(lines.size() - 1);
}

float NaturalUpperEdge(const Paragraph& paragraph) {
  return paragraph.lines.front().baseline + kShareAboveBaseline * PitchOf(paragraph);
}

/// The plug-in keeps only the whole points of a gap between paragraphs; the rest would add up.
float UpperEdgeAfter(float previousLowerEdge, const Paragraph& paragraph) {
  const float gap = std::round(previousLowerEdge - NaturalUpperEdge(paragraph));
  return previousLowerEdge - std::max(gap, 0.0F) - kRoundingMargin;
}

ParagraphBox Place(const Paragraph& paragraph, float upperEdge, float floor) {
  const Phrase& first = paragraph.lines.front();
  const Phrase& last = paragraph.lines.back();
  const float pitch = PitchOf(paragraph);
  const float upper = std::max(upperEdge, first.baseline + kLeastAscent * first.size);
  floor = std::min(floor, last.baseline - kLeastDescent * last.size);

  ParagraphBox placed{.paragraph = paragraph,
                      .firstAscent = upper - first.baseline,
                      .ascent = kShareAboveBaseline * pitch,
                      .descent = (1 - kShareAboveBaseline) * pitch};
  float lower = std::max(last.baseline - placed.descent, floor);
  if (paragraph.lines.size() == 1) {
    placed.descent = last.baseline - lower;
  } else {
    // Lines that begin too low end too low; the box says so, and the next gap makes up for it.
    const float end = upper - pitch * static_cast<float>(paragraph.lines.size());
    lower = std::max({end, lower - kMostOverrun * last.size, floor});
    placed.firstAscent = std::min(placed.firstAscent, placed.ascent);
    if (placed.ascent - placed.firstAscent < 1) placed.firstAscent = placed.ascent;
  }
  const float left = paragraph.Left();
  placed.box = {left, lower, std::max(paragraph.Right(), left + kLeastWidth), upper};
  return placed;
}

/// The plug-in breaks by hand the lines that fall short of their block's width, so narrow blocks
/// are better. But it takes blocks that share no x for columns, however far apart they are.
bool StartsBlock(const BlockBox& block, const Paragraph& next) {
  return block.box.top - NaturalUpperEdge(next) >= kBlockGap && next.Left() < block.box.right &&
         block.box.left < next.Right();
}

}  // namespace

std::vector<BlockBox> LayOutBlocks(std::span<const Paragraph> paragraphs, Room room) {
  std::vector<BlockBox> blocks;
  for (const Paragraph& paragraph : paragraphs) {
    if (blocks.empty() || StartsBlock(blocks.back(), paragraph)) {
      const float upperEdge = std::min(NaturalUpperEdge(paragraph), room.ceiling);
      const ParagraphBox placed = Place(paragraph, upperEdge, room.floor);
      blocks.push_back({{placed}, placed.box});
    } else {
      BlockBox& block = blocks.back();
      const float upperEdge = UpperEdgeAfter(block.paragraphs.back().box.top, paragraph);
      block.paragraphs.push_back(Place(paragraph, upperEdge, room.floor));
      block.box = block.box.Union(block.paragraphs.back().box);
    }
  }
  return blocks;
}

}  // namespace foliant::standalone
