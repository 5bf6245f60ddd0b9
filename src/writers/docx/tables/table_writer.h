#pragma once

#include "analysis/tables/cell_text.h"
#include "analysis/text/flow_writer.h"

namespace foliant {

enum class TableAnchor {
  Inline,  ///< In the flow, indented from the column's left edge.
  Page,    ///< Floating, measured from the page's left edge.
  Column,  ///< Floating, measured from the column's left edge.
};

/// In twips.
struct TablePlace {
  TableAnchor anchor = TableAnchor::Inline;
  int32_t x = 0;
  int32_t y = 0;       ///< Of a floating table: below the paragraph that follows it.
  int32_t shrink = 0;  ///< What the table's width gives up for having been moved right.
};

/// What LibreOffice adds to the text of a row for its borders as written: the width of one.
inline constexpr int32_t kDrawnBorderTwips = 10;

/// Emits a chunk that has cells as one `w:tbl`. `paragraphs` gets the text of the cells. `height`
/// is what its rows take of the page, in twips: the heights as written.
HRESULT WriteDocxTable(PageState& page, FlowWriter& paragraphs, const CellTextIndex& text,
                       const GridChunk& chunk, const TablePlace& place, int32_t& height);

}  // namespace foliant
