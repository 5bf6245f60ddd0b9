#pragma once

#include "analysis/content/content_walk.h"
#include "writers/pptx/slide.h"

namespace foliant {

/// The text of a page or of an annotation.
struct TextSource {
  IPageText& text;
  /// From the space that the text's matrices lead to, to page space.
  Matrix matrix;
  /// The content that draws it.
  const ContentLevel& level;
};

/// Writes a box for each paragraph, and after it as outlines or pictures the lines whose fonts can
/// be neither embedded nor substituted.
HRESULT WritePptxTextBox(const Slide& slide, const TextSource& source, const Progress& progress);

}  // namespace foliant
