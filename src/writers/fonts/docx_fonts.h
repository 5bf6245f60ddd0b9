#pragma once

#include "analysis/text/text_lines.h"
#include "writers/fonts/font_embedder.h"

namespace foliant {

/// The font parts of one document, and its font table.
class DocxFonts final : FontEmbedder {
 public:
  DocxFonts(Job& job, FontCache& cache) : FontEmbedder(job, cache) {}

  /// Before the line is cut into runs. Its fonts must be in the cache.
  HRESULT EmbedRunFonts(IPageText& text, const TextLine& line);

  bool AnyEmbedded() const { return table_ != nullptr; }

  /// After the last page: the table of the embedded fonts, or without any the default table.
  Part* WriteDocxFontTable();

 private:
  HRESULT WriteFontPart(String& program, FontRec& record) override;
  Part* WriteDocxFontTableDefault();

  /// Created with the first font part, and written at the end.
  Part* table_ = nullptr;
};

}  // namespace foliant
