#pragma once

// A table as the page draws it, and the grid made of that. Boxes are normalised, in page space.

#include <array>

#include "analysis/text_block.h"
#include "utility/function_ref.h"

namespace foliant {

/// Where the filled area lies of which a ruling is an edge.
enum class FillSide : int32_t { None, BelowOrRight, AboveOrLeft };

struct RulingItem {
  RectF box;
  /// The path that drew it; null for a ruling that the analysis has added.
  TextBlock* source = nullptr;
  uint32_t segmentIndex = 0;  ///< Among the commands of that path.
  /// For a side of a rectangle command, the whole rectangle: the command is one segment, and a
  /// table that holds only some of it does not show the rest.
  RectF rectangle;
  ColorRef lineColour = 0;
  ColorRef fillColour = 0;
  /// In points across its length: the pen's width, or the height of the bar that draws it.
  float thickness = 0;
  FillSide fillSide = FillSide::None;
  bool vertical = false;
  /// It parts cells, but draws no border.
  bool noLine = false;
  /// Another ruling has absorbed it. It gives no grid edge, but keeps its fill side.
  bool mergedAway = false;
  /// Drawn in dots.
  bool dotted = false;
  /// Drawn in dashes, or in dots.
  bool dashed = false;
};

/// How a cell's border is drawn.
enum class BorderLine { Solid, Dashed, Dotted };

/// The order of a cell's borders.
enum CellSide { kLeftSide, kTopSide, kRightSide, kBottomSide };

inline constexpr ColorRef kNoCellColour = 0xFF000000;
inline constexpr int32_t kNoMaster = -1;

struct TableCell {
  /// Between neighbouring grid edges, whatever the spans.
  RectF box;
  /// In points; 0 for none.
  std::array<float, 4> borderWidth{1, 1, 1, 1};
  std::array<ColorRef, 4> borderColour{kNoCellColour, kNoCellColour, kNoCellColour, kNoCellColour};
  std::array<BorderLine, 4> borderLine{};
  bool filled = false;
  ColorRef fillColour = kNoCellColour;
  /// The cell that this one is merged into.
  int32_t masterColumn = kNoMaster;
  int32_t masterRow = kNoMaster;
  int32_t column = 0;
  int32_t row = 0;
  /// A range's first cell in each of its rows has `colSpan` and `width`.
  int32_t colSpan = 1;
  int32_t rowSpan = 1;
  /// Of all that the cell spans.
  float height = 0;
  float width = 0;

  bool IsCovered() const { return masterColumn != kNoMaster; }
  RectF SpannedBox() const { return {box.left, box.bottom - height, box.left + width, box.bottom}; }
};

struct GridRow {
  RectF box;
  Vector<TableCell> cells;
};

/// As much of a grid as the format can hold in one table. All rows have the same number of cells.
struct GridChunk {
  Vector<GridRow> rows;  ///< The upper row first.
  /// Twips from the table's upper left corner to the chunk's.
  int32_t xOffset = 0;
  int32_t yOffset = 0;

  size_t ColumnCount() const { return rows.empty() ? 0 : rows.front().cells.size(); }
  TableCell& At(size_t row, size_t column) { return rows[row].cells[column]; }

  /// Makes `cell` part of the range whose upper left cell is `master`. A range is filled row by
  /// row.
  void MergeInto(TableCell& master, TableCell& cell);

  /// Each removes that many rows or columns at one side, and cuts the merged ranges there.
  void TrimTopRows(size_t count);
  void TrimBottomRows(size_t count);
  void TrimLeftColumns(size_t count);
  void TrimRightColumns(size_t count);

 private:
  void Renumber(int32_t rowsGone, int32_t columnsGone);
};

struct TableRegion {
  Vector<RulingItem> rulings;
  Vector<GridChunk> gridChunks;
  RectF box;
  /// How often text was found to run through the rulings.
  int32_t crossedCount = 0;
  /// The rulings that the last join has left.
  uint32_t rulingCount = 0;
  int32_t zOrder = 0;
  /// One rectangle, or rulings around an empty box.
  bool outlineOnly = false;

  void Clear() { *this = {}; }
  /// Into reading order.
  void SortRulings();
  /// Lets each ruling absorb the later ones that continue it, and sets `rulingCount`.
  void JoinCollinearRulings();
  void RemoveMergedRulings();
  /// Sets `outlineOnly` when there are at most four rulings and none runs inside the box.
  void UpdateFewRulingsFlag();
};

using RegionList = Vector<Owned<TableRegion>>;

/// Removes the rulings that `erases` picks, and the regions left without any; a region that keeps
/// some shrinks to their box.
void EraseRulings(RegionList& regions, FunctionRef<bool(const RulingItem&)> erases);

}  // namespace foliant
