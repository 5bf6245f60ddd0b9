#pragma once

#include "analysis/page_state.h"
#include "graphics/pictures/picture_store.h"
#include "writers/fonts/pptx_fonts.h"

namespace foliant {

/// The page being written, and what it shares with the other slides of its presentation.
struct Slide {
  PageState& page;
  PictureStore& pictures;
  PptxFonts& fonts;
};

/// Writes the slide's part, with its relationships.
HRESULT WritePptxSlide(const Slide& slide, Part*& part);

}  // namespace foliant
