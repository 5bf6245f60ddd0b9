#include "analysis/tables/cell_format.h"

#include <algorithm>

namespace foliant {
namespace {

bool IsRuled(const RulingIndex& rulings, const RectF& box, CellSide side) {
  return rulings.IsEdgeRuled(Edge::Of(box, side));
}

/// The cell and those to its right that no ruling parts from it, and that are ruled above and
/// below as it is.
std::span<TableCell> GrowColumnSpan(std::span<TableCell> rest, const RulingIndex& rulings) {
  const auto ruledAboveAndBelow = [&](const TableCell& cell) {
    return std::pair(IsRuled(rulings, cell.box, kTopSide), IsRuled(rulings, cell.box, kBottomSide));
  };
  size_t count = 1;
  while (count < rest.size() && !IsRuled(rulings, rest[count - 1].box, kRightSide) &&
         ruledAboveAndBelow(rest[count]) == ruledAboveAndBelow(rest.front())) {
    ++count;
  }
  return rest.first(count);
}

/// The master of the range above, if that has the same columns and no ruling ends it.
TableCell* FindMasterAbove(GridChunk& chunk, std::span<const TableCell> span,
                           const RulingIndex& rulings) {
  const TableCell& first = span.front();
  if (first.row == 0) return nullptr;
  TableCell& above = chunk.At(first.row - 1, first.column);
  if (above.IsCovered() && above.masterColumn != first.column) return nullptr;
  if (above.colSpan != std::ssize(span)) return nullptr;
  if (IsRuled(rulings, first.box.Union(span.back().box), kTopSide)) return nullptr;
  return above.IsCovered() ? &chunk.At(above.masterRow, above.masterColumn) : &above;
}

/// In points. A pen of no width draws the thinnest line that the reader can.
constexpr float kHairline = 0.25F;

BorderLine LineOf(const RulingItem& ruling) {
  if (ruling.dotted) return BorderLine::Dotted;
  return ruling.dashed ? BorderLine::Dashed : BorderLine::Solid;
}

}  // namespace

void MergeCells(GridChunk& chunk, size_t row, const RulingIndex& rulings) {
  for (std::span<TableCell> rest = chunk.rows[row].cells; !rest.empty();) {
    const std::span<TableCell> span = GrowColumnSpan(rest, rulings);
    TableCell* above = FindMasterAbove(chunk, span, rulings);
    TableCell& master = above ? *above : span.front();
    for (TableCell& cell : span) {
      if (&cell != &master) chunk.MergeInto(master, cell);
    }
    rest = rest.subspan(span.size());
  }
}

/// A document has a cell for each row of a range; a sheet has one format for all of it.
RectF CellPainter::PaintedBox(const TableCell& cell) const {
  RectF box = cell.SpannedBox();
  if (kind_ != OutputKind::Xlsx) box.top = cell.box.top;
  return box;
}

void CellPainter::SetCellBorders(TableCell& cell) const {
  for (const CellSide side : {kLeftSide, kTopSide, kRightSide, kBottomSide}) {
    const RulingItem* ruling =
        rulings_.FindEdgeRuling(Edge::Of(PaintedBox(cell), side), RulingUse::Border);
    cell.borderWidth[side] = ruling ? std::max(ruling->thickness, kHairline) : 0;
    cell.borderColour[side] = ruling ? ruling->lineColour : kNoCellColour;
    cell.borderLine[side] = ruling ? LineOf(*ruling) : BorderLine::Solid;
  }
}

void CellPainter::DetectCellFill(TableCell& cell) {
  const RectF box = PaintedBox(cell);
  const auto fillsAt = [&](CellSide side) {
    return rulings_.FindCellRuling(box, Edge::Of(box, side));
  };
  std::optional<EdgeFill> beginning = fillsAt(kTopSide).belowOrRight;
  if (!beginning) beginning = fillsAt(kLeftSide).belowOrRight;
  std::optional<EdgeFill> ending = beginning ? std::nullopt : fillsAt(kBottomSide).aboveOrLeft;
  if (!ending) ending = fillsAt(kRightSide).aboveOrLeft;
  // A shape that ends short of the cells after it, as one row's fill does above the next row,
  // leaves them as they are.
  if (carried_ && !carried_->FillsMostOf(box)) carried_.reset();

  const std::optional<EdgeFill> fill = beginning ? beginning : ending ? ending : carried_;
  const ColorRef colour = fill ? fill->colour : kNoColor;
  cell.filled = colour != kNoColor;
  cell.fillColour = cell.filled ? colour : kNoCellColour;
  carried_ = cell.filled && !ending ? fill : std::nullopt;
}

}  // namespace foliant
