/*
 * Hands a page's placed blocks to successive paragraphs, as runs of text boxes, freeforms and
 * pictures. Each call moves a shared cursor along the page's block list, so calls must follow the
 * paragraphs down the page, and a call anchored to the page empties the list. The first call also
 * writes the annotations.
 */
#include "writers/docx/page_objects.h"
#include "host/host_call.h"

#include <algorithm>

#include "graphics/annotations/docx_annotations.h"
#include "graphics/pictures/picture_writers.h"
#include "graphics/pictures/text_pictures.h"
#include "graphics/shapes/freeform_writers.h"
#include "writers/docx/text_box.h"

namespace foliant {

HRESULT DocxPageObjects::WriteDocxObjectsRun(const DocxAnchor& anchor, bool onPage) {
  // The flag is set before the call, so later paragraphs do not repeat the annotations.
  if (!std::exchange(annotationsWritten_, true)) RETURN_IF_FAILED(WriteAnnotationsRun());
  RETURN_IF_FAILED(WriteDocxObjects(TakeDue(anchor), onPage ? DocxAnchor() : anchor));
  if (!anchor.toPage) return S_OK;

  BlockList rests;
  RETURN_IF_FAILED(unwritten_.Collect(page_, rests));
  return WriteDocxObjects(rests, anchor);
}

/// Before any block is taken, as the annotations' appearances join the blocks.
HRESULT DocxPageObjects::WriteAnnotationsRun() {
  if (Ask(*page_.curPage, &IPage::GetAnnotCount) == 0) return S_OK;
  page_.job.Emit("<w:r>");
  RETURN_IF_FAILED(WriteDocxAnnotations(page_, AnnotationPass::Others));
  page_.job.Emit("</w:r>");
  return S_OK;
}

// Stops at the first block that starts below the paragraph, even if a later one would qualify:
// with an anchor top of 500 and block bottoms of 700, 480 and 600, only the first is taken and the
// other two wait. The cursor moves before anything is written, so no block is handed out twice.
std::span<const Owned<TextBlock>> DocxPageObjects::TakeDue(const DocxAnchor& anchor) {
  const auto remaining = std::span(page_.objectBlocks).subspan(taken_);
  const auto later = std::ranges::find_if(remaining, [&anchor](const Owned<TextBlock>& block) {
    return !anchor.toPage && anchor.box.top > block->box.bottom;
  });
  const std::span due(remaining.begin(), later);
  taken_ += due.size();
  return due;
}

HRESULT DocxPageObjects::WriteDocxObjects(std::span<const Owned<TextBlock>> blocks,
                                          const DocxAnchor& anchor) {
  if (blocks.empty()) return S_OK;
  Job& job = page_.job;
  job.Emit("<w:r>");
  for (const Owned<TextBlock>& block : blocks) {
    RETURN_IF_FAILED(WriteObject(*block, anchor));
    // The result of Emit is not tested, so a failed write stops the loop here.
    RETURN_IF_FAILED(job.CheckWrites());
    RETURN_IF_FAILED(job.progress.CheckProgressCancel());
  }
  job.Emit("</w:r>");
  return S_OK;
}

HRESULT DocxPageObjects::WriteObject(const TextBlock& block, const DocxAnchor& anchor) {
  if (block.kind == BlockKind::Text) {
    // A reader turns a text box but does not mirror its glyphs: they are shown by pictures, over
    // the text unpainted. A selection of text is written as text, as it is cut by characters.
    const bool mirrored = block.contentIsPage && DrawsMirrored(block.matrix);
    if (!mirrored || page_.selection.IsText())
      return WriteDocxTextBox(document_, page_, block, anchor);
    RETURN_IF_FAILED(WriteDocxTextPictures(page_, document_.pictures, block, anchor));
    // Must live until the text box is written.
    const UnpaintedText unpainted(page_);
    return WriteDocxTextBox(document_, page_, block, anchor);
  }
  // Text has returned by now, so the skip mark holds back only other kinds.
  if (block.skip || page_.selection.IsText()) return S_OK;
  if (block.kind == BlockKind::Path && !block.renderAsImage) {
    return WriteDocxFreeform(page_, block, anchor);
  }
  return WriteDocxPicture(page_, document_.pictures, block, anchor);
}

}  // namespace foliant
