/*
 * Decides which blocks have text in a cell by reading their lines from the host, as a block's box
 * alone does not prove it. The index yields candidates, a line search checks each, and a predicate
 * judges every collected line until one is accepted. Nothing is cached, so each question reads the
 * block's paragraphs again.
 */
#include "analysis/tables/cell_text.h"

#include "analysis/text/block_text.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// S_OK at the first line in the window that `found` accepts, else S_FALSE.
HRESULT FindLine(PageState& page, const TextBlock& block, const RectF& cell,
                 FunctionRef<bool(const TextLine&)> found) {
  const FlowBox window = FlowBox::Over(page.units, cell);
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(*page.pageContent, block.textIndex, paragraphs));
  for (const HostParagraphInfo& paragraph : paragraphs) {
    LinesInWindow lines;
    RETURN_IF_FAILED(ClassifyLineSegments(page, LinesOf(paragraph), window.top, window.bottom,
                                          window.bottom, lines));
    TextLineSet set = TextLineSet::Within(page, lines.inside, cell.left, cell.right);
    for (uint32_t line = 0; line < lines.inside.count; ++line) {
      RETURN_IF_FAILED(CollectLineChars(page, *page.pageContent, lines.inside.first + line, set));
      // The line just collected is the last of the set. The first accepted one ends the search, so
      // later lines are not collected.
      if (found(set.lines.back())) return S_OK;
    }
  }
  return S_FALSE;
}

}  // namespace

bool AnyLineInCell(PageState& page, const TextBlock& block, const RectF& cell,
                   FunctionRef<bool(const TextLine&)> found) {
  const HRESULT result = FindLine(page, block, cell, found);
  // S_FALSE is a success code too, so success alone does not mean a find. A failed read counts as
  // no line.
  return Answered(result) && result == S_OK;
}

bool BlockHasTextInCell(PageState& page, const TextBlock& block, const RectF& cell) {
  return AnyLineInCell(page, block, cell, [](const TextLine& line) { return !line.chars.empty(); });
}

CellTextIndex::CellTextIndex(PageState& page) : page_(page), boxes_(IndexOf(page.cellBlocks)) {}

Vector<TextBlock*> CellTextIndex::BlocksIn(const RectF& cell) const {
  Vector<TextBlock*> blocks;
  for (const uint32_t position : boxes_.Touching(cell)) {
    TextBlock& block = *page_.cellBlocks[position];
    // The box test is cheap and comes first, to spare the reading of paragraphs.
    if (block.box.Overlaps(cell) && BlockHasTextInCell(page_, block, cell))
      blocks.push_back(&block);
  }
  return blocks;
}

}  // namespace foliant
