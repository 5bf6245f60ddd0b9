#include "analysis/tables/cell_text.h"

#include "analysis/text/block_text.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// S_OK at the first line in the window that has a character between its sides, else S_FALSE.
HRESULT FindText(PageState& page, const TextBlock& block, const RectF& cell) {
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
      if (!set.lines.back().chars.empty()) return S_OK;
    }
  }
  return S_FALSE;
}

}  // namespace

bool BlockHasTextInCell(PageState& page, const TextBlock& block, const RectF& cell) {
  const HRESULT found = FindText(page, block, cell);
  return Answered(found) && found == S_OK;
}

CellTextIndex::CellTextIndex(PageState& page) : page_(page), boxes_(IndexOf(page.cellBlocks)) {}

Vector<TextBlock*> CellTextIndex::BlocksIn(const RectF& cell) const {
  Vector<TextBlock*> blocks;
  for (const uint32_t position : boxes_.Touching(cell)) {
    TextBlock& block = *page_.cellBlocks[position];
    if (block.box.Overlaps(cell) && BlockHasTextInCell(page_, block, cell))
      blocks.push_back(&block);
  }
  return blocks;
}

}  // namespace foliant
