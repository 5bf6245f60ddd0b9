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

/// In twips: what the rows of a table take of the page.
struct TableRowHeights {
  /// Before writing, what the rows may give up of their heights, each no more than its text leaves
  /// free below it, and then the lowest borders of their weight; after, what is left of that.
  int32_t giveUp = 0;
  /// After writing: the heights as written, and how much further than the thinnest the lowest
  /// border reaches below them.
  int32_t written = 0;
};

/// In twips: how much further below its rows a chunk's lowest border reaches, as written, than
/// the thinnest.
int32_t BorderExcessBelow(const GridChunk& chunk);

/// What the rows of a chunk can give up of their heights and of the weight of the lowest borders,
/// in twips, as WriteDocxTable takes it.
int32_t FreeInRows(PageState& page, FlowWriter& paragraphs, const CellTextIndex& text,
                   const GridChunk& chunk);

/// Emits a chunk that has cells as one `w:tbl`. `paragraphs` gets the text of the cells.
HRESULT WriteDocxTable(PageState& page, FlowWriter& paragraphs, const CellTextIndex& text,
                       const GridChunk& chunk, const TablePlace& place, TableRowHeights& heights);

}  // namespace foliant
