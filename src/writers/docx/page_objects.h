#pragma once

#include "analysis/text/unwritten_text.h"
#include "graphics/drawing.h"
#include "writers/docx/docx_document.h"

namespace foliant {

/// Hands the placed blocks of a page out to its paragraphs, each block once.
class DocxPageObjects {
 public:
  DocxPageObjects(DocxDocument& document, PageState& page, const UnwrittenText& unwritten)
      : document_(document), page_(page), unwritten_(unwritten) {}

  /// A run with the blocks that start above the lower edge of the anchor's paragraph, placed from
  /// the paragraph or, `onPage`, from the page. Anchored to the page it is the last run: it takes
  /// all that remain, and the text that has found no place.
  HRESULT WriteDocxObjectsRun(const DocxAnchor& anchor, bool onPage = false);

 private:
  HRESULT WriteAnnotationsRun();
  std::span<const Owned<TextBlock>> TakeDue(const DocxAnchor& anchor);
  HRESULT WriteDocxObjects(std::span<const Owned<TextBlock>> blocks, const DocxAnchor& anchor);
  HRESULT WriteObject(const TextBlock& block, const DocxAnchor& anchor);

  DocxDocument& document_;
  PageState& page_;
  const UnwrittenText& unwritten_;
  /// How many of the page's placed blocks have been dealt with.
  size_t taken_ = 0;
  bool annotationsWritten_ = false;
};

}  // namespace foliant
