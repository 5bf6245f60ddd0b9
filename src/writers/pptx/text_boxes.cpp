/*
 * Goes through the blocks of a text and their paragraphs, and writes a rectangle shape with a text
 * body for each paragraph that is selected and can be placed. The position comes from the first
 * line's matrix and the measured box of all the lines. Lines that cannot stay text collect in one
 * DeferredText, which is emptied after each block, so their outlines and pictures lie over that
 * block's boxes and under those of the next.
 */
#include "writers/pptx/text_boxes.h"

#include "analysis/page_text.h"
#include "analysis/run_metrics.h"
#include "graphics/drawing.h"
#include "writers/pptx/deferred_text.h"
#include "writers/pptx/text_body.h"

namespace foliant {
namespace {

constexpr double kTextWeight = 0.4;

HRESULT WriteBox(const Slide& slide, const TextSource& source, PlacedParagraph& paragraph,
                 DeferredText& deferred) {
  PageState& page = slide.page;
  const IndexRange lines{paragraph.info.firstLine, paragraph.info.lineCount};
  // The exits from here to the placement check come before any output, so a skipped paragraph
  // leaves no open shape.
  if (lines.count == 0 || IsRangeOutsideSelection(page, source.text, lines)) return S_OK;

  HostLineInfo first;
  RangeMeasure measure;
  RETURN_IF_FAILED(source.text.GetLine(lines.first, &first));
  RETURN_IF_FAILED(MeasureCharRange(page, source.text, lines.first, lines.count, measure));
  std::optional placement =
      ComputeShapePlacement(page.units, first.matrix.Concat(source.matrix), measure.box);
  if (!placement) return S_OK;
  EmuPoint offset{placement->x, placement->y};
  EmuPoint extent = placement->ScaledExtent();
  // Vertical lines stand in an upright box, whose text runs down them.
  paragraph.vertical = QuarterTurnOf(*placement) == QuarterTurn::Clockwise &&
                       HasVerticalChars(source.text, GetCharRangeGlyphs(source.text, lines));
  if (paragraph.vertical) {
    const UprightBox upright = StandUpright(*placement);
    offset = upright.offset;
    extent = upright.extent;
    // The body's vertical mode already turns the lines; keeping the rotation as well would turn
    // them twice.
    placement->rotation = 0;
  }

  Job& job = page.job;
  BeginPptxShape(job, {.id = job.NextObjectId(), .kind = "Rectangle"});
  WriteTransform(job, *placement, offset, extent);
  job.Emit(R"(<a:prstGeom prst="rect"><a:avLst /></a:prstGeom></p:spPr>)");
  RETURN_IF_FAILED(WritePptxTextBody(slide, source, paragraph, deferred));
  // Closed even if the body came out empty: the shape then stays as a bare rectangle.
  job.Emit("</p:sp>");
  return S_OK;
}

HRESULT WriteBoxesOf(const Slide& slide, const TextSource& source, ITextBlock& block,
                     DeferredText& deferred) {
  // The block's matrix is read once and stays, while the paragraph's info is replaced on each
  // round.
  PlacedParagraph paragraph;
  uint32_t count = 0;
  RETURN_IF_FAILED(block.GetMatrix(&paragraph.blockMatrix));
  RETURN_IF_FAILED(block.GetParagraphCount(&count));
  for (uint32_t index = 0; index < count; ++index) {
    RETURN_IF_FAILED(slide.page.job.CheckWrites());
    RETURN_IF_FAILED(block.GetParagraph(index, &paragraph.info));
    RETURN_IF_FAILED(WriteBox(slide, source, paragraph, deferred));
  }
  // Over the block's boxes, after all of them: its mirrored lines make one picture.
  return deferred.WritePending();
}

}  // namespace

HRESULT WritePptxTextBox(const Slide& slide, const TextSource& source, const Progress& progress) {
  uint32_t count = 0;
  RETURN_IF_FAILED(source.text.GetBlockCount(&count));
  const Progress own = progress.Sub(kTextWeight, count);
  // Shared by all blocks, because it remembers which items it has written: an item that draws
  // lines of two blocks is not written again for the second.
  DeferredText deferred(slide, source);
  for (uint32_t index = 0; index < count; ++index) {
    ComPtr<ITextBlock> block;
    RETURN_IF_FAILED(source.text.GetBlock(index, block.Put()));
    // A missing block is skipped, but progress still moves on.
    if (block) RETURN_IF_FAILED(WriteBoxesOf(slide, source, *block, deferred));
    RETURN_IF_FAILED(own.Advance(index + 1));
  }
  return S_OK;
}

}  // namespace foliant
