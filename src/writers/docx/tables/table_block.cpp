#include "writers/docx/tables/table_block.h"

#include <algorithm>

#include "analysis/tables/table_grid.h"
#include "analysis/text/block_text.h"
#include "writers/docx/tables/table_writer.h"

namespace foliant {
namespace {

/// In twips, like all that follows.
constexpr int32_t kMinFloatingSideGap = 382;
/// A floating table follows the first paragraph that keeps its room, and is moved up over it.
constexpr int32_t kMinFloatingLift = 270;
constexpr int32_t kMinOffsetInColumn = 66;

class TableBlockWriter {
 public:
  TableBlockWriter(PageState& page, DocxBodyWriter& body, TextBlock& block, const FlowBox& flow)
      : page_(page),
        body_(body),
        table_(*block.table),
        box_(FlowBox::Over(page.units, block.box)),
        flow_(flow),
        start_(flow.top + flow.overrun),
        standsAboveColumn_(body.StartsLaterColumn() && box_.top + kSpacerTwips < start_) {}

  HRESULT Write() {
    if (table_.gridChunks.empty()) RETURN_IF_FAILED(BuildTableGrid(page_, table_));
    for (const GridChunk& chunk : table_.gridChunks)
      borderBelow_ = std::max(borderBelow_, BorderBelowBox(chunk));
    int32_t gap = std::max(0, box_.top - start_);
    if (!Floats()) {
      gap -= std::clamp(InlineBottom(gap) - flow_.floor, 0, gap);
      rows_.giveUp = std::max(0, InlineBottom(gap) - flow_.floor);
    }
    const int32_t wholeGap = gap;
    RETURN_IF_FAILED(AddGapFillerLines(page_, body_, start_, gap));
    start_ += wholeGap - gap;
    return Floats() ? WriteFloating() : WriteInline(gap);
  }

  int32_t Bottom() const { return box_.bottom; }
  /// How far the output ends below the table's place.
  int32_t Overrun() const {
    return Floats() ? ReservedBottom() - box_.bottom : start_ + written_ - box_.bottom;
  }

 private:
  bool Floats() const {
    if (box_.Height() < kSpacerTwips || box_.bottom - start_ < kSpacerTwips) return false;
    if (standsAboveColumn_) return true;
    const int32_t sideGap = std::max(flow_.right - box_.right, box_.left - flow_.left);
    return sideGap < 0 || sideGap >= kMinFloatingSideGap;
  }

  /// In twips: how much further below the table's box a chunk's lowest border reaches, as
  /// written, than the thinnest would. A bar that draws it lies within the box already.
  int32_t BorderBelowBox(const GridChunk& chunk) const {
    if (chunk.rows.empty()) return 0;
    const int32_t excess = BorderExcessBelow(chunk);
    const int32_t rowsEnd = FlowBox::Over(page_.units, chunk.rows.back().box).bottom;
    return std::clamp(rowsEnd + kDrawnBorderTwips + excess - box_.bottom, 0, excess);
  }

  /// Where an inline table ends after a gap of this many twips, below the line of one point that
  /// comes before it; without a floor, nowhere.
  int32_t InlineBottom(int32_t gap) const {
    if (flow_.floor <= 0) return 0;
    return start_ + std::max(gap, kOnePointTwips) + box_.Height() + borderBelow_;
  }

  /// The paragraph before each chunk keeps it from growing into the table above. Its own line is
  /// part of the gap that it fills.
  HRESULT WriteInline(int32_t gap) {
    return WriteTable(page_, table_, [&](const GridChunk& chunk) {
      const int32_t room = std::exchange(gap, 0) + chunk.yOffset;
      RETURN_IF_FAILED(body_.WriteSpacer({.box = Slot(start_, box_.bottom),
                                          .halfPoints = kTinySpacerHalfPoints,
                                          .spaceAfter = std::max(0, room - kOnePointTwips),
                                          .onePointLine = true}));
      RETURN_IF_FAILED(WriteChunk(chunk, {.x = box_.left + chunk.xOffset - flow_.left}, rows_));
      written_ += std::max(room, kOnePointTwips) + rows_.written;
      return S_OK;
    });
  }

  /// A floating table stands below the first paragraph that keeps its room, moved up by this. A
  /// gap above it that is too small for a spacer line of its own is taken off the lift, so that
  /// the table keeps its distance from the text before it. Text that ends less than a line below
  /// the table's top is a line above it that grazes it, and the table stays below it; text that
  /// ends further down stands beside it, and the table is moved up over that as well as over the
  /// paragraph that keeps its room.
  int32_t Lift() const {
    const int32_t reach = start_ - box_.top;
    const bool grazes = reach >= 0 && reach < kMinFloatingLift;
    return (grazes ? kMinFloatingLift : kMinFloatingLift + reach) + raise_;
  }

  /// Where the table's lower edge is drawn: its rows keep the page's heights, but for what the
  /// lowest chunk gives up.
  int32_t DrawnBottom() const {
    return start_ + kSpacerTwips - Lift() + box_.Height() + kDrawnBorderTwips + borderBelow_ -
           rows_.giveUp;
  }

  /// A floating table that would reach below the floor carries on on the next page, and the
  /// reader moves what follows it there too. Its lowest chunk's rows give up the room below their
  /// text first, as that moves nothing; the table is moved up by what is left, into the gap
  /// between it and the text before it.
  void KeepAboveFloor() {
    if (flow_.floor <= 0 || DrawnBottom() <= flow_.floor) return;
    const auto lowest = std::ranges::max_element(table_.gridChunks, {}, &GridChunk::yOffset);
    if (lowest == table_.gridChunks.end()) return;
    lowest_ = &*lowest;
    const int32_t excess = DrawnBottom() - flow_.floor;
    rows_.giveUp = std::min(excess, FreeInRows(page_, body_.Cells(), body_.CellText(), *lowest_));
    const int32_t drawnTop = start_ + kSpacerTwips - Lift();
    raise_ = std::clamp(excess - rows_.giveUp, 0, std::max(0, drawnTop - flow_.top));
  }

  /// Where a floating table ends as it is drawn. A paragraph that reaches over it would be moved
  /// beside or below it.
  int32_t FloatingBottom() const { return std::max(box_.bottom, DrawnBottom()); }

  /// Where the empty paragraphs that keep a floating table's room end: at its lower edge, but not
  /// below the floor, where they would start a page of their own.
  int32_t ReservedBottom() const {
    const int32_t bottom = FloatingBottom();
    return flow_.floor > 0 ? std::max(start_ + kSpacerTwips, std::min(bottom, flow_.floor))
                           : bottom;
  }

  HRESULT WriteFloating() {
    KeepAboveFloor();
    const int32_t height = ReservedBottom() - start_;
    const int32_t count = height / kSpacerTwips;
    for (int32_t index = 0; index < count; ++index) {
      const int32_t top = start_ + index * kSpacerTwips;
      RETURN_IF_FAILED(
          body_.WriteSpacer({.box = Slot(top, top + kSpacerTwips),
                             .spaceAfter = index + 1 == count ? height % kSpacerTwips : 0}));
      if (index > 0) continue;
      RETURN_IF_FAILED(WriteTable(page_, table_, [&](const GridChunk& chunk) {
        TableRowHeights rows{.giveUp = &chunk == lowest_ ? rows_.giveUp : 0};
        return WriteChunk(chunk, FloatingPlace(chunk), rows);
      }));
    }
    return S_OK;
  }

  TablePlace FloatingPlace(const GridChunk& chunk) const {
    TablePlace place{
        .anchor = TableAnchor::Page, .x = box_.left + chunk.xOffset, .y = chunk.yOffset - Lift()};
    if (body_.ColumnCount() < 2) return place;

    place.anchor = TableAnchor::Column;
    place.x -= flow_.left;
    if (place.x >= 0 && place.x < kMinOffsetInColumn) {
      place.shrink = kMinOffsetInColumn - std::exchange(place.x, kMinOffsetInColumn);
    }
    return place;
  }

  HRESULT WriteChunk(const GridChunk& chunk, const TablePlace& place, TableRowHeights& rows) {
    RETURN_IF_FAILED(body_.BeginTable());
    return WriteDocxTable(page_, body_.Cells(), body_.CellText(), chunk, place, rows);
  }

  RectF Slot(int32_t top, int32_t bottom) const {
    return {page_.pageBox.left, page_.units.YAt(bottom), page_.pageBox.right, page_.units.YAt(top)};
  }

  PageState& page_;
  DocxBodyWriter& body_;
  TableRegion& table_;
  FlowBox box_;
  FlowBox flow_;
  /// How far the paragraphs before the table reach.
  int32_t start_;
  /// The table starts a later column, and its place lies more than a line above where the set's
  /// flow begins: the text before the set stood beside it. In the flow it would follow that text
  /// down the page; floating, it keeps its place.
  bool standsAboveColumn_;
  /// What an inline table and the lines of one point before its chunks take below `start_`.
  int32_t written_ = 0;
  /// Those of an inline table's rows, or of a floating table's lowest chunk: they give up what
  /// the table would reach below the floor.
  TableRowHeights rows_;
  const GridChunk* lowest_ = nullptr;
  /// In twips: how far a floating table is moved up for the floor, beyond its lift.
  int32_t raise_ = 0;
  /// In twips: how much further below its rows the table's lowest border reaches than the thinnest.
  int32_t borderBelow_ = 0;
};

}  // namespace

HRESULT WriteDocxTableBlock(PageState& page, DocxBodyWriter& body, TextBlock& block,
                            FlowBox& flow) {
  if (!block.table) return E_INVALIDARG;
  TableBlockWriter writer(page, body, block, flow);
  RETURN_IF_FAILED(writer.Write());
  flow.bottom = writer.Bottom();
  flow.overrun = writer.Overrun();
  return S_OK;
}

}  // namespace foliant
