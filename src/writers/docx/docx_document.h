#pragma once

#include "analysis/font_cache.h"
#include "graphics/pictures/picture_store.h"
#include "writers/docx/sections.h"
#include "writers/fonts/docx_fonts.h"

namespace foliant {

/// What the pages of one document share.
struct DocxDocument {
  explicit DocxDocument(Job& job)
      : fonts(job), fontParts(job, fonts), pictures(job, "word/media/image"), sections(job) {}

  FontCache fonts;
  DocxFonts fontParts;
  PictureStore pictures;
  DocxSections sections;
};

}  // namespace foliant
