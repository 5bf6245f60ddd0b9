#include "writers/docx/tables/table_writer.h"

#include <algorithm>
#include <span>

#include "analysis/text/block_text.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// What the outer borders take of the table's width.
constexpr int32_t kBorderTwips = 20;
/// A border's width is written in eighths of a point, from a quarter of a point to twelve points.
constexpr int32_t kBorderEighthsPerPoint = 8;
constexpr int32_t kThinnestBorder = 2;
constexpr int32_t kThickestBorder = 96;
/// The width that the rows make room for, in eighths of a point.
constexpr int32_t kThinBorder = kDrawnBorderTwips * kBorderEighthsPerPoint / kTwipsPerPoint;
/// In points. An empty paragraph of ordinary size would stretch a smaller cell.
constexpr float kMinRoomyCell = 12;
/// A line may reach below its cell by this share of its height: its pitch gives that up.
constexpr float kCellOverhang = 0.25F;

void WriteFloatingPlace(Job& job, const TablePlace& place) {
  job.Emit(R"(<w:tblpPr w:leftFromText="0" w:rightFromText="0" w:vertAnchor="text")",
           place.anchor == TableAnchor::Page ? R"( w:horzAnchor="page")" : "", R"( w:tblpX=")",
           place.x, R"(" w:tblpY=")", place.y, R"("/><w:tblOverlap w:val="never"/>)");
}

void WriteTableProperties(Job& job, const GridRow& firstRow, const TablePlace& place) {
  const bool isInline = place.anchor == TableAnchor::Inline;
  job.Emit(R"(<w:tblPr><w:tblStyle w:val="TableGrid"/>)");
  if (!isInline) WriteFloatingPlace(job, place);
  job.Emit(R"(<w:tblW w:w=")", ToTwips(firstRow.box.Width()) - place.shrink - kBorderTwips,
           R"(" w:type="dxa"/>)");
  if (isInline) job.Emit(R"(<w:tblInd w:w=")", place.x, R"(" w:type="dxa"/>)");
  job.Emit(R"(<w:tblLayout w:type="fixed"/>)",
           R"(<w:tblLook w:val="04A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1")",
           R"( w:lastColumn="0" w:noHBand="0" w:noVBand="1"/></w:tblPr><w:tblGrid>)");
  for (const TableCell& cell : firstRow.cells) {
    job.Emit(R"(<w:gridCol w:w=")", ToTwips(cell.box.Width()), R"("/>)");
  }
  job.Emit("</w:tblGrid>");
}

std::string_view LineName(BorderLine line) {
  switch (line) {
    case BorderLine::Dashed: return "dashed";
    case BorderLine::Dotted: return "dotted";
    case BorderLine::Solid: break;
  }
  return "single";
}

int32_t BorderSize(float points) {
  return std::clamp(Round(points * kBorderEighthsPerPoint), kThinnestBorder, kThickestBorder);
}

/// In twips: how much further a side's border reaches as written than the thinnest, which the
/// rows make room for. LibreOffice sets a cell's text below its upper border, and the lowest
/// border of a table below its rows. A side without a colour is the style's thinnest.
int32_t BorderExcess(const TableCell& cell, CellSide side) {
  if (cell.borderWidth[side] == 0 || cell.borderColour[side] == kNoCellColour) return 0;
  const int32_t twips =
      BorderSize(cell.borderWidth[side]) * kTwipsPerPoint / kBorderEighthsPerPoint;
  return std::max(0, twips - kDrawnBorderTwips);
}

/// In twips: the most that a row's lower borders reach further than the thinnest.
int32_t BorderExcessBelow(const GridRow& row) {
  int32_t excess = 0;
  for (const TableCell& cell : row.cells)
    excess = std::max(excess, BorderExcess(cell, kBottomSide));
  return excess;
}

/// A border without a colour is left to the table's style. The lower border is written thinner by
/// what it gives up, in twips, but no thinner than the thinnest.
void WriteCellBorders(Job& job, const TableCell& cell, int32_t givenBelow) {
  constexpr std::pair<CellSide, std::string_view> kSides[] = {
      {kTopSide, "top"}, {kLeftSide, "left"}, {kBottomSide, "bottom"}, {kRightSide, "right"}};
  String borders;
  for (const auto& [side, name] : kSides) {
    if (cell.borderWidth[side] == 0) {
      Append(borders, "<w:", name, R"( w:val="nil"/>)");
    } else if (cell.borderColour[side] != kNoCellColour) {
      int32_t size = BorderSize(cell.borderWidth[side]);
      if (side == kBottomSide && givenBelow > 0) {
        const int32_t given =
            (givenBelow * kBorderEighthsPerPoint + kTwipsPerPoint - 1) / kTwipsPerPoint;
        size = std::max(std::min(size, kThinBorder), size - given);
      }
      Append(borders, "<w:", name, R"( w:val=")", LineName(cell.borderLine[side]), R"(" w:sz=")",
             size, R"(" w:space="0" w:color=")", ColorRefToHex(cell.borderColour[side]), R"("/>)");
    }
  }
  if (!borders.empty()) job.Emit("<w:tcBorders>", borders, "</w:tcBorders>");
}

void WriteCellShading(Job& job, const TableCell& cell) {
  if (!cell.filled) return;
  job.Emit(R"(<w:shd w:val="clear" w:color="auto" w:fill=")", ColorRefToHex(cell.fillColour),
           R"("/>)");
}

void WriteCellProperties(Job& job, const TableCell& cell, int32_t givenBelow) {
  job.Emit(R"(<w:tcPr><w:tcW w:w=")", ToTwips(cell.width), R"(" w:type="dxa"/>)");
  if (cell.colSpan > 1) job.Emit(R"(<w:gridSpan w:val=")", cell.colSpan, R"("/>)");
  if (cell.rowSpan > 1) job.Emit(R"(<w:vMerge w:val="restart"/>)");
  if (cell.IsCovered()) job.Emit("<w:vMerge/>");
  WriteCellBorders(job, cell, givenBelow);
  WriteCellShading(job, cell);
  job.Emit("</w:tcPr>");
}

int32_t RowHeight(const GridRow& row) { return ToTwips(row.cells.front().box.Height()); }

/// In points: where a line of a cell begins as LibreOffice sets it, no higher than the cell's
/// upper border lets it.
float SetTop(const TextLine& line, const TableCell& cell) {
  const float border = static_cast<float>(BorderExcess(cell, kTopSide)) / kTwipsPerPoint;
  return std::min(line.box.bottom, cell.box.bottom - border);
}

class RowWriter {
 public:
  RowWriter(PageState& page, FlowWriter& paragraphs, const CellTextIndex& text)
      : page_(page), job_(page.job), paragraphs_(paragraphs), text_(text) {}

  /// In twips: what the last row written gave up of the weight of its lower borders.
  int32_t GivenBelow() const { return givenBelow_; }

  /// What the row can give up of its height as `WriteRow` would take it, in twips.
  int32_t Free(const GridRow& row) {
    FindCellBlocks(row);
    return TextFits(row) ? FreeBelowText(row) : 0;
  }

  /// Returns the height as written. The lowest row gives up the weight of its lower borders too,
  /// once its height has given what it can.
  HRESULT WriteRow(const GridRow& row, bool lowest, int32_t& giveUp, int32_t& height) {
    FindCellBlocks(row);
    const bool fits = TextFits(row);
    given_ = fits ? std::min(giveUp, FreeBelowText(row)) : 0;
    giveUp -= given_;
    givenBelow_ = lowest ? std::min(giveUp, BorderExcessBelow(row)) : 0;
    giveUp -= givenBelow_;
    height = RowHeight(row) - given_;
    // The height takes in the borders, so the rows keep the page's pitch. It holds where the text
    // of the cells fits in it, and so does the page that the table stands on.
    job_.Emit(R"(<w:tr><w:trPr><w:trHeight w:val=")", height, fits ? R"(" w:hRule="exact)" : "",
              R"("/></w:trPr>)");
    size_t written = 0;
    reached_ = 0;
    for (size_t column = 0; column < row.cells.size(); column += row.cells[column].colSpan) {
      RETURN_IF_FAILED(WriteCell(row.cells[column], cellBlocks_[written++]));
    }
    // A row of least height grows with text that its cells do not hold, and so does the page's
    // flow.
    if (!fits) height = std::max(height, reached_ + kDrawnBorderTwips);
    job_.Emit("</w:tr>");
    return job_.progress.CheckProgressCancel();
  }

 private:
  /// The blocks with text in each cell that the row writes, looked up once for all that needs them.
  void FindCellBlocks(const GridRow& row) {
    cellBlocks_.clear();
    for (size_t column = 0; column < row.cells.size(); column += row.cells[column].colSpan) {
      const TableCell& cell = row.cells[column];
      cellBlocks_.push_back(cell.IsCovered() ? Vector<TextBlock*>()
                                             : text_.BlocksIn(cell.SpannedBox()));
    }
  }

  HRESULT WriteCell(const TableCell& cell, std::span<TextBlock* const> blocks) {
    job_.Emit("<w:tc>");
    WriteCellProperties(job_, cell, givenBelow_);
    const HRESULT written = cell.IsCovered() ? S_FALSE : WriteCellText(cell, blocks);
    RETURN_IF_FAILED(written);
    if (written == S_FALSE) RETURN_IF_FAILED(WriteEmptyParagraph(cell.SpannedBox()));
    job_.Emit("</w:tc>");
    return S_OK;
  }

  /// In points: how high the reader's faces draw the line.
  float FaceHeight(const TextLine& line) const {
    float height = 0;
    Answered(MeasureFaceHeight(page_, *page_.pageContent, line, height));
    return height;
  }

  /// In points: how far below its upper edge the line reaches at the least, once its pitch has
  /// given up what it can without cutting what its faces draw.
  float LeastReach(const TextLine& line) const {
    const float face = FaceHeight(line);
    return std::max(std::max(line.box.Height(), face) * (1 - kCellOverhang), face);
  }

  /// Whether every line that the row's cells take ends inside its cell, as far as its pitch can
  /// give, at the height that the reader's faces draw it. A line begins no higher than its cell's
  /// upper border lets it. A line of a spanning cell may end in a later row.
  bool TextFits(const GridRow& row) const {
    const auto reachesBelow = [this](const TableCell& cell) {
      return [this, &cell](const TextLine& line) {
        return !line.chars.empty() && SetTop(line, cell) - LeastReach(line) < cell.SpannedBox().top;
      };
    };
    size_t written = 0;
    for (size_t column = 0; column < row.cells.size(); column += row.cells[column].colSpan) {
      const TableCell& cell = row.cells[column];
      for (const TextBlock* block : cellBlocks_[written++]) {
        if (AnyLineInCell(page_, *block, cell.SpannedBox(), reachesBelow(cell))) return false;
      }
    }
    return true;
  }

  /// What the row can give up of its height, in twips: the room below the lowest line of its cells
  /// less a border. A row with a cell that spans rows keeps its height.
  int32_t FreeBelowText(const GridRow& row) const {
    float free = row.cells.front().box.Height();
    size_t written = 0;
    for (size_t column = 0; column < row.cells.size(); column += row.cells[column].colSpan) {
      const TableCell& cell = row.cells[column];
      if (cell.IsCovered() || cell.rowSpan > 1) return 0;
      for (const TextBlock* block : cellBlocks_[written]) {
        AnyLineInCell(page_, *block, cell.box, [&](const TextLine& line) {
          if (!line.chars.empty()) {
            const float height = std::max(line.box.Height(), FaceHeight(line));
            free = std::min(free, SetTop(line, cell) - height - cell.box.top);
          }
          return false;
        });
      }
      ++written;
    }
    return std::max(0, ToTwips(free) - kDrawnBorderTwips);
  }

  /// S_FALSE when there is no paragraph.
  HRESULT WriteCellText(const TableCell& cell, std::span<TextBlock* const> blocks) {
    if (page_.selection.AllRangesConsumed()) return S_FALSE;
    FlowBox window = FlowBox::Over(page_.units, cell.SpannedBox());
    window.floor = window.bottom - kDrawnBorderTwips - given_;
    const int32_t top = window.top;
    // The text keeps its place below a thicker upper border, as far as the border leaves room;
    // and its width, which the reader takes half of each side's border from.
    window.top += BorderExcess(cell, kTopSide);
    window.right -= (BorderExcess(cell, kLeftSide) + BorderExcess(cell, kRightSide)) / 2;
    const int32_t bottom = window.bottom;
    HRESULT result = S_FALSE;
    for (TextBlock* block : blocks) {
      const HRESULT written = WriteBlockText(page_, paragraphs_, *block, window);
      RETURN_IF_FAILED(written);
      if (written == S_OK) result = S_OK;
      window = window.Rest(bottom);
    }
    reached_ = std::max(reached_, window.top + window.overrun - top);
    return result;
  }

  HRESULT WriteEmptyParagraph(const RectF& cell) {
    if (std::min(cell.Width(), cell.Height()) < kMinRoomyCell) {
      return paragraphs_.WriteSpacer({.box = cell, .halfPoints = kTinySpacerHalfPoints});
    }
    job_.Emit("<w:p/>");
    return S_OK;
  }

  PageState& page_;
  Job& job_;
  FlowWriter& paragraphs_;
  const CellTextIndex& text_;
  Vector<Vector<TextBlock*>> cellBlocks_;
  /// What the row being written gives up of its height, and of the weight of its lower borders.
  int32_t given_ = 0;
  int32_t givenBelow_ = 0;
  /// In twips: how far the text of the row's cells reaches below the row's top, as written.
  int32_t reached_ = 0;
};

}  // namespace

int32_t BorderExcessBelow(const GridChunk& chunk) {
  return chunk.rows.empty() ? 0 : BorderExcessBelow(chunk.rows.back());
}

int32_t FreeInRows(PageState& page, FlowWriter& paragraphs, const CellTextIndex& text,
                   const GridChunk& chunk) {
  RowWriter writer(page, paragraphs, text);
  int32_t free = 0;
  for (const GridRow& row : chunk.rows) free += writer.Free(row);
  return free + BorderExcessBelow(chunk);
}

HRESULT WriteDocxTable(PageState& page, FlowWriter& paragraphs, const CellTextIndex& text,
                       const GridChunk& chunk, const TablePlace& place, TableRowHeights& heights) {
  page.job.Emit("<w:tbl>");
  WriteTableProperties(page.job, chunk.rows.front(), place);
  RowWriter writer(page, paragraphs, text);
  heights.written = 0;
  for (const GridRow& row : chunk.rows) {
    int32_t height = 0;
    RETURN_IF_FAILED(writer.WriteRow(row, &row == &chunk.rows.back(), heights.giveUp, height));
    heights.written += height;
  }
  heights.written += BorderExcessBelow(chunk) - writer.GivenBelow();
  page.job.Emit("</w:tbl>");
  return S_OK;
}

}  // namespace foliant
