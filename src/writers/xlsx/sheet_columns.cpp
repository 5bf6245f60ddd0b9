#include "writers/xlsx/sheet_columns.h"

#include <algorithm>
#include <cmath>

#include "writers/xlsx/sheet_limits.h"

namespace foliant {
namespace {

constexpr uint32_t kLetters = 26;
/// In points: edges closer than the first are one, and a cell may end at an edge that lies less
/// than the second before its own.
constexpr float kSameEdge = 0.005F;
constexpr double kEdgeSnap = 1 / 0.34;

/// A width in the sheet's unit, a digit of the plain font, with room for fonts that run wider than
/// the page's.
float ColumnWidth(float points) {
  constexpr float kPadding = 10;
  constexpr float kDigitPixels = 7;
  constexpr double kPixelsPerPoint = 1.35;
  const float hundredths = (points + kPadding) / kDigitPixels * 100;
  const auto rounded = static_cast<float>(std::floor(hundredths * kPixelsPerPoint + 0.5));
  return std::min(kMaxColumnWidth, rounded / 100);
}

/// Where the cells end, in points from the start of the row.
Vector<float> CellEnds(const GridRow& row) {
  Vector<float> ends;
  float end = 0;
  for (const TableCell& cell : row.cells) ends.push_back(end += cell.box.Width());
  return ends;
}

}  // namespace

String XlsxColumnName(uint32_t index) {
  String name = index < kLetters ? String() : XlsxColumnName(index / kLetters - 1);
  name += static_cast<char>('A' + index % kLetters);
  return name;
}

SheetColumns::SheetColumns(std::span<const Owned<TableRegion>> tables) {
  Set<float> ends;
  for (const Owned<TableRegion>& table : tables) {
    for (const GridChunk& chunk : table->gridChunks) {
      if (chunk.rows.empty()) continue;
      for (const float end : CellEnds(chunk.rows.front())) {
        if (std::isfinite(end)) ends.insert(end);
      }
    }
  }
  for (const float end : ends) {
    if (columnEdges_.size() > kMaxSheetColumns) break;
    if (end - columnEdges_.back() >= kSameEdge) columnEdges_.push_back(end);
  }
}

void SheetColumns::WriteXlsxColumns(PartWriter& part) const {
  if (columnEdges_.size() < 2) return;
  part.Emit("<cols>");
  for (size_t i = 1; i < columnEdges_.size(); ++i) {
    part.Emit(R"(<col min=")", i, R"(" max=")", i, R"(" customWidth="1" width=")",
              Hundredths{ColumnWidth(columnEdges_[i] - columnEdges_[i - 1])}, R"("/>)");
  }
  part.Emit("</cols>");
}

Vector<uint32_t> SheetColumns::Place(const GridRow& row) const {
  Vector<uint32_t> starts{0};
  auto cellsLeft = static_cast<uint32_t>(row.cells.size());
  for (const float end : CellEnds(row)) {
    const auto edge = std::ranges::lower_bound(columnEdges_, end - kEdgeSnap);
    const auto nearest = static_cast<uint32_t>(edge - columnEdges_.begin());
    // Each cell gets a column, and leaves one to each cell after it.
    starts.push_back(
        std::max(starts.back() + 1, std::min(nearest, kMaxSheetColumns - --cellsLeft)));
  }
  return starts;
}

}  // namespace foliant
