#include "writers/runs/paragraph_lines.h"

namespace foliant {

HRESULT ForEachParagraphLine(const PageState& page, Alignment align, const TextLineSet& set,
                             FunctionRef<HRESULT(const TextLine&, LineLayout)> write) {
  const bool startsAtIndent = align != Alignment::Centre && align != Alignment::Right;
  if (set.IsMergedLine()) {
    if (set.lines.empty() || page.selection.AllRangesConsumed()) return S_OK;
    const TextLine& line = set.lines.front();
    return write(line,
                 {.indent = set.leftIndent,
                  .lineIndent = set.leftIndent + set.firstLineIndent,
                  .availableWidth = set.itemRight - (startsAtIndent ? line.box.left : set.itemLeft),
                  .inTableCell = set.inTable});
  }
  // In a sheet the next paragraph of the cell follows like a further line.
  const bool endsText = page.job.outputKind == OutputKind::Docx || set.lastInCell;

  for (size_t i = 0; i < set.lines.size() && !page.selection.AllRangesConsumed();) {
    const TextLine& line = set.lines[i];
    const int32_t lineIndent = set.leftIndent + (i == 0 ? set.firstLineIndent : 0);
    // A cell is often wider than its text: a line as wide as the others has not filled it, and
    // the next line's first word would join it there.
    const float width =
        set.cellWidth > 0
            ? static_cast<float>(set.cellWidth - lineIndent - set.rightIndent) / kTwipsPerPoint
            : set.itemRight - (startsAtIndent ? line.box.left : set.itemLeft);
    LineLayout layout{.indent = set.leftIndent,
                      .lineIndent = lineIndent,
                      .availableWidth = width,
                      .lineStartX = line.left,
                      .appendTrailingSpace = true,
                      .lastLine = endsText && i + 1 == set.lines.size(),
                      .inTableCell = set.inTable};
    while (++i < set.lines.size() && set.lines[i].chars.empty()) ++layout.extraBreaks;
    RETURN_IF_FAILED(write(line, layout));
  }
  return S_OK;
}

}  // namespace foliant
