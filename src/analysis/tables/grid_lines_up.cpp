#include "analysis/tables/grid_lines_up.h"

#include <algorithm>

#include "analysis/tables/disjoint_sets.h"
#include "analysis/tables/grid_edges.h"
#include "analysis/tables/rulings.h"

namespace foliant {
namespace {

/// At most one pair in each this many, or part of it, of those that meet as peers may be
/// staggered.
constexpr size_t kPairsPerStagger = 10;

/// Grid rows or columns, from the first to the one past the last.
struct Stretch {
  size_t from = SIZE_MAX;
  size_t to = 0;

  void Add(size_t line) {
    from = std::min(from, line);
    to = std::max(to, line + 1);
  }
  bool Nests(const Stretch& other) const {
    return (from <= other.from && other.to <= to) || (other.from <= from && to <= other.to);
  }
  bool operator==(const Stretch&) const = default;
};

/// The cells that the rulings draw, each made of the grid's cells that no ruling parts, and the
/// pairs of them that meet across the lines of the grid.
class DrawnCells {
 public:
  explicit DrawnCells(const GridEdges& edges)
      : edges_(edges),
        rows_(edges.RowCount()),
        columns_(edges.ColumnCount()),
        // Walls between the columns of each row, then between the rows of each column; those at the
        // grid's border are left out.
        walls_((rows_ * (columns_ + 1)) + (columns_ * (rows_ + 1))) {}

  /// Raises the walls that the ruling draws along a line of the grid.
  void Draw(const RulingItem& ruling) {
    const Edge edge = Edge::Of(ruling);
    const Vector<float>& lines = edge.vertical ? edges_.x : edges_.y;
    const Vector<float>& across = edge.vertical ? edges_.y : edges_.x;
    const size_t line = Nearest(lines, edge.position);
    for (size_t cell = 0; cell + 1 < across.size(); ++cell) {
      const float middle = (across[cell] + across[cell + 1]) / 2;
      if (edge.from <= middle && middle <= edge.to)
        walls_[WallAt(edge.vertical, line, cell)] = true;
    }
  }

  /// Counts the pairs that meet as peers, sharing their stretch along the line or staggered. A cell
  /// that spans the other, as a heading spans its columns or a box the label in its corner, says
  /// nothing of whether the rows hold: a grid of boxes, each with its labels, would be mostly such
  /// pairs.
  void Meet(size_t& peers, size_t& staggered) {
    DisjointSets cells(rows_ * columns_);
    for (size_t row = 0; row < rows_; ++row) {
      for (size_t column = 0; column < columns_; ++column) {
        if (column > 0 && !walls_[WallAt(true, column, row)])
          cells.Unite(CellAt(row, column - 1), CellAt(row, column));
        if (row > 0 && !walls_[WallAt(false, row, column)])
          cells.Unite(CellAt(row - 1, column), CellAt(row, column));
      }
    }
    Vector<std::pair<Stretch, Stretch>> extents(rows_ * columns_);
    for (size_t row = 0; row < rows_; ++row) {
      for (size_t column = 0; column < columns_; ++column) {
        auto& [down, along] = extents[cells.FirstOf(CellAt(row, column))];
        down.Add(row);
        along.Add(column);
      }
    }
    for (const bool vertical : {true, false}) {
      const size_t lineCount = vertical ? columns_ : rows_;
      const size_t cellCount = vertical ? rows_ : columns_;
      for (size_t line = 1; line < lineCount; ++line) {
        std::pair<uint32_t, uint32_t> last{UINT32_MAX, UINT32_MAX};
        for (size_t cell = 0; cell < cellCount; ++cell) {
          const uint32_t before =
              cells.FirstOf(vertical ? CellAt(cell, line - 1) : CellAt(line - 1, cell));
          const uint32_t after = cells.FirstOf(vertical ? CellAt(cell, line) : CellAt(line, cell));
          // A cell that spans the line meets nothing there, and a pair meets along many grid cells.
          if (before == after || std::exchange(last, {before, after}) == last) continue;
          const auto stretchOf = [&](uint32_t first) {
            return vertical ? extents[first].first : extents[first].second;
          };
          if (stretchOf(before) == stretchOf(after)) {
            ++peers;
          } else if (!stretchOf(before).Nests(stretchOf(after))) {
            ++peers;
            ++staggered;
          }
        }
      }
    }
  }

 private:
  static size_t Nearest(const Vector<float>& lines, float position) {
    const auto distance = [&](size_t line) { return std::abs(lines[line] - position); };
    size_t best = 0;
    for (size_t line = 1; line < lines.size(); ++line) {
      if (distance(line) < distance(best)) best = line;
    }
    return best;
  }

  uint32_t CellAt(size_t row, size_t column) const {
    return static_cast<uint32_t>((row * columns_) + column);
  }

  /// The wall along grid line `line` beside grid cell `cell`, across the lines of the other axis.
  size_t WallAt(bool vertical, size_t line, size_t cell) const {
    return vertical ? (cell * (columns_ + 1)) + line
                    : (rows_ * (columns_ + 1)) + (cell * (rows_ + 1)) + line;
  }

  const GridEdges& edges_;
  size_t rows_;
  size_t columns_;
  Vector<bool> walls_;
};

}  // namespace

bool RowsAndColumnsHold(const TableRegion& region) {
  const GridEdges edges = GridEdges::Of(region);
  DrawnCells cells(edges);
  for (const RulingItem& ruling : region.rulings) {
    if (!ruling.mergedAway) cells.Draw(ruling);
  }
  size_t peers = 0;
  size_t staggered = 0;
  cells.Meet(peers, staggered);
  return staggered <= std::max<size_t>(1, (peers + kPairsPerStagger - 1) / kPairsPerStagger);
}

}  // namespace foliant
