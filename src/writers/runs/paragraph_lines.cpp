#include "writers/runs/paragraph_lines.h"

#include <algorithm>

namespace foliant {
namespace {

/// From where the line begins to the edge where it ends.
float Room(const TextLineSet& set, const TextLine& line) {
  return set.rightToLeft ? line.box.right - set.itemLeft : set.itemRight - line.box.left;
}

/// In twips: how far the line begins from the edge where the paragraph's lines begin. A line
/// that reads from right to left counts its tab stops from the right edge, wherever the
/// alignment sets it.
int32_t LineIndent(const TextLineSet& set, const TextLine& line, int32_t fromIndents) {
  return set.rightToLeft ? set.rightEdgeGap + std::max(0, ToTwips(set.itemRight - line.box.right))
                         : fromIndents;
}

}  // namespace

HRESULT ForEachParagraphLine(const PageState& page, Alignment align, const TextLineSet& set,
                             FunctionRef<HRESULT(const TextLine&, LineLayout)> write) {
  const Alignment fromStart = AlignmentFromStart(align, set.rightToLeft);
  const bool startsAtIndent = fromStart != Alignment::Centre && fromStart != Alignment::Right;
  const auto widthOf = [&](const TextLine& line) {
    return startsAtIndent ? Room(set, line) : set.itemRight - set.itemLeft;
  };
  const int32_t startIndent = set.StartIndent();
  if (set.IsMergedLine()) {
    if (set.lines.empty() || page.selection.AllRangesConsumed()) return S_OK;
    const TextLine& line = set.lines.front();
    return write(line, {.indent = startIndent,
                        .lineIndent = LineIndent(set, line, startIndent + set.firstLineIndent),
                        .rightToLeft = set.rightToLeft,
                        .availableWidth = widthOf(line),
                        .inTableCell = set.inTable});
  }
  // In a sheet the next paragraph of the cell follows like a further line.
  const bool endsText = page.job.outputKind == OutputKind::Docx || set.lastInCell;

  for (size_t i = 0; i < set.lines.size() && !page.selection.AllRangesConsumed();) {
    const TextLine& line = set.lines[i];
    const int32_t lineIndent =
        LineIndent(set, line, startIndent + (i == 0 ? set.firstLineIndent : 0));
    // A cell is often wider than its text: a line as wide as the others has not filled it, and
    // the next line's first word would join it there.
    const float width =
        set.cellWidth > 0
            ? static_cast<float>(set.cellWidth - lineIndent - set.EndIndent()) / kTwipsPerPoint
            : widthOf(line);
    LineLayout layout{.indent = startIndent,
                      .lineIndent = lineIndent,
                      .rightToLeft = set.rightToLeft,
                      .availableWidth = width,
                      .lineStartX = line.left,
                      .appendTrailingSpace = true,
                      .lastLine = endsText && i + 1 == set.lines.size(),
                      .inTableCell = set.inTable};
    while (++i < set.lines.size() && set.lines[i].chars.empty()) ++layout.extraBreaks;
    if (layout.extraBreaks == 0 && i < set.lines.size()) layout.next = &set.lines[i];
    RETURN_IF_FAILED(write(line, layout));
  }
  return S_OK;
}

}  // namespace foliant
