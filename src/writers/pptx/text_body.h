#pragma once

#include "writers/pptx/deferred_text.h"

namespace foliant {

struct PlacedParagraph {
  HostParagraphInfo info;
  /// That of its block.
  Matrix blockMatrix;
  /// Its lines are vertical and stand in an upright box.
  bool vertical = false;
};

/// Writes each line as a paragraph of the box's body, or hands it to `deferred`. A box none of
/// whose lines can stay text gets no body.
HRESULT WritePptxTextBody(const Slide& slide, const TextSource& source,
                          const PlacedParagraph& paragraph, DeferredText& deferred);

}  // namespace foliant
