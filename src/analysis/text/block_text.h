#pragma once

// Writes the part of a text block that lies in a window. Heights are in twips from the top of the
// page, and the text is the page's own.

#include "analysis/text/flow_writer.h"

namespace foliant {

/// How the lines of one paragraph lie to a window.
struct LinesInWindow {
  IndexRange inside;
  uint32_t afterCount = 0;
  /// The lower edge of the last line inside, but not below the window.
  int32_t lowerLimit = 0;
};

/// A line is inside when at least half of its height is. Lines below `hardLimit` are not counted.
HRESULT ClassifyLineSegments(const PageState& page, IndexRange lines, int32_t top,
                             int32_t lowerLimit, int32_t hardLimit, LinesInWindow& found);

/// How the paragraphs of a block lie to a window.
struct ParagraphsInWindow {
  /// Among the paragraphs of the host's block: those with a line inside.
  IndexRange inside;
  /// Those that follow below the window. Text in a table has none.
  uint32_t extraCount = 0;
  /// Where the last line inside ends; without one, the window's bottom.
  int32_t bottom = 0;
};

HRESULT FindBlockLinesInWindow(const PageState& page, const TextBlock& block, int32_t top,
                               int32_t bottom, ParagraphsInWindow& found);

/// Hands the paragraphs to `writer`, after spacers for the gap above unless the block is in a
/// table. Sets the block's `flowDone` when nothing of it remains below the window. S_FALSE when
/// there was no paragraph. The next block of a column or a cell goes into `window.Rest(...)`.
HRESULT WriteBlockText(PageState& page, FlowWriter& writer, TextBlock& block, FlowBox& window,
                       bool lastInCell = false);

/// Fills `gap` twips below `top` with spacers. What is too little for even one stays in `gap`.
HRESULT AddGapFillerLines(const Page& page, FlowWriter& writer, int32_t top, int32_t& gap);

}  // namespace foliant
