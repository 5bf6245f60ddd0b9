#pragma once

#include "host/page_text.h"
#include "standalone/text/phrase.h"

namespace foliant::standalone {

/// Lines at one pitch. All but the first begin at one indent, unless they are aligned right.
struct Paragraph {
  std::span<const Phrase> lines;
  Alignment align = Alignment::Left;

  float Left() const;
  float Right() const;
};

/// Of the lines of one stack, which the paragraphs point into.
std::vector<Paragraph> FindParagraphs(std::span<const Phrase> lines, const Rulings& rulings);

}  // namespace foliant::standalone
