#pragma once

#include <vector>

#include "host/page_text.h"
#include "standalone/text/glyph_input.h"

namespace foliant::standalone {

/// A page's text, grouped, in the records that the plug-in reads.
struct TextModel {
  struct Character {
    GlyphInfo glyph;
    char16_t code = 0;
    bool rightToLeft = false;
    bool upright = false;  ///< In vertical writing.
    float drawnWidth = 0;
    uint32_t item = 0;  ///< Index into `itemPaths`.
    uint32_t otherItem = 0;
  };

  struct Block {
    std::vector<HostParagraphInfo> paragraphs;
    RectF box;
    Matrix matrix;
    uint32_t firstItem = 0;
  };

  std::vector<Character> characters;
  std::vector<HostLineInfo> lines;
  std::vector<Block> blocks;
  std::vector<TextState> textStates;
  std::vector<TextGraphicState> graphicStates;
  std::vector<InputColor> colors;
  std::vector<IndexPath> itemPaths;
  std::vector<IndexPath> decorationPaths;
};

TextModel GroupText(const GlyphInput& input);

}  // namespace foliant::standalone
