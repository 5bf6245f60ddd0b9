#pragma once

#include "analysis/page_text.h"
#include "writers/fonts/font_embedder.h"

namespace foliant {

/// The font parts of one presentation, and their list.
class PptxFonts final : FontEmbedder {
 public:
  PptxFonts(Job& job, FontCache& cache, Part* presentation)
      : FontEmbedder(job, cache), presentation_(presentation) {}

  /// Embeds the fonts of the selected ones among the characters. They must be in the cache.
  HRESULT CollectPptxFonts(Page& page, IPageText& text, IndexRange chars);

  /// After the last slide. Writes nothing when no font is embedded.
  void WritePptxEmbeddedFontList(PartWriter& presentation) const;

 private:
  HRESULT WriteFontPart(String& program, FontRec& record) override;

  Part* presentation_;
};

}  // namespace foliant
