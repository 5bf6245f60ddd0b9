#pragma once

#include "analysis/font_cache.h"
#include "graphics/pictures/picture_store.h"
#include "writers/docx/sections.h"

namespace foliant {

/// What the pages of one document share.
struct DocxDocument {
  explicit DocxDocument(Job& job) : fonts(job), pictures(job, "word/media/image"), sections(job) {}

  FontCache fonts;
  PictureStore pictures;
  DocxSections sections;
};

}  // namespace foliant
