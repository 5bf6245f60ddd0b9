#pragma once

#include "standalone/text/phrase.h"

namespace foliant::standalone {

/// A stretch of x that text covers.
struct Extent {
  float left = 0;
  float right = 0;
  float leastGutter = 0;  ///< The free width on its left that parts it from other text.
};

/// Phrases between two free horizontal lines, with none between them: mostly one row of text.
struct Strip {
  std::span<Phrase> phrases;  ///< From the left.
  std::vector<Extent> extents;
  float upper = 0;
  float lower = 0;
  float size = 0;  ///< Of its smallest phrase.
};

/// Strips one below the other. Between each two columns a gutter runs through all of them.
struct Band {
  std::span<const Strip> strips;
  std::vector<Extent> columns;

  std::span<Phrase> Phrases() const {
    return {strips.front().phrases.data(), &strips.back().phrases.back() + 1};
  }
};

/// From the top down. Sorts `phrases`, which the strips point into.
std::vector<Strip> FindStrips(std::span<Phrase> phrases);

/// Follows each gutter as far as it runs. A strip without one is a band by itself.
std::vector<Band> FindBands(std::span<const Strip> strips);

}  // namespace foliant::standalone
