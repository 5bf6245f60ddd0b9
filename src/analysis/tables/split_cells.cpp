#include "analysis/tables/split_cells.h"

#include <algorithm>
#include <map>
#include <utility>

#include "analysis/tables/cell_text.h"
#include "analysis/tables/rulings.h"
#include "utility/function_ref.h"

namespace foliant {
namespace {

/// Text that comes nearer than this to a column edge runs across it, or at least touches it.
constexpr float kEdgeTouch = 0.5F;
/// How far the middle of a character may lie from its sides.
constexpr float kGlyphReach = 20;

bool OverlapInX(const RectF& a, const RectF& b) { return a.left < b.right && b.left < a.right; }

/// Sorts the text of one cell into columns, from the top down. A box that fits no single column
/// ends the band of columns and begins the next.
class CellSplitter {
 public:
  CellSplitter(const RulingIndex& rulings, const RectF& cell, Vector<RulingItem>& added)
      : rulings_(rulings), cell_(cell), bandTop_(cell.bottom), added_(added) {}

  void Split(Deque<RectF> boxes) {
    while (!boxes.empty()) {
      RectF box = boxes.front();
      box.bottom = std::min(box.bottom, bandTop_);
      // At the very top of a band a break would change nothing, and come again for ever.
      if (box.bottom < bandTop_ && BreaksColumns(box)) {
        BreakAt(box.bottom);
        boxes.insert(boxes.begin(), placed_.begin(), placed_.end());
        placed_.clear();
        continue;
      }
      boxes.pop_front();
      if (box.top <= bandTop_) Place(box);
    }
    PartColumns(cell_.top);
  }

 private:
  bool BreaksColumns(const RectF& box) const {
    int met = 0;
    return std::ranges::any_of(columns_, [&](const RectF& column) {
      return column.Overlaps(box) || (OverlapInX(column, box) && ++met > 1);
    });
  }

  void Place(const RectF& box) {
    placed_.push_back(box);
    RectF joined = box;
    std::erase_if(columns_, [&](const RectF& column) {
      if (OverlapInX(column, box)) joined = joined.Union(column);
      return OverlapInX(column, box);
    });
    columns_.insert(std::ranges::upper_bound(columns_, joined.left, {}, &RectF::left), joined);
  }

  void BreakAt(float y) {
    PartColumns(y);
    const Edge across{false, y, cell_.left, cell_.right};
    if (!rulings_.IsEdgeRuled(across) && !(lastBreak_ && lastBreak_->IsInLineWith(across))) {
      AddRuling(across);
      lastBreak_ = across;
    }
    bandTop_ = y;
    columns_.clear();
  }

  void PartColumns(float bandBottom) {
    for (size_t right = 1; right < columns_.size(); ++right) {
      const RectF gap{columns_[right - 1].right, bandBottom, columns_[right].left, bandTop_};
      if (!rulings_.HasRulingInBand(gap, true)) {
        AddRuling({true, gap.Centre().x, bandBottom, bandTop_});
      }
    }
  }

  /// The ruling takes over the fills at the cell's sides, so that both parts find them.
  void AddRuling(const Edge& edge) {
    const auto fillsAt = [&](CellSide side) {
      return rulings_.FindCellRuling(
          cell_, {edge.vertical, Edge::Of(cell_, side).position, edge.from, edge.to});
    };
    RulingItem ruling = UndrawnRuling(edge);
    if (const auto fill = fillsAt(edge.vertical ? kLeftSide : kTopSide).belowOrRight) {
      ruling.fillSide = FillSide::BelowOrRight;
      ruling.fillColour = fill->colour;
    }
    added_.push_back(ruling);
    if (const auto fill = fillsAt(edge.vertical ? kRightSide : kBottomSide).aboveOrLeft) {
      ruling.fillSide = FillSide::AboveOrLeft;
      ruling.fillColour = fill->colour;
      ruling.mergedAway = true;
      added_.push_back(ruling);
    }
  }

  const RulingIndex& rulings_;
  RectF cell_;
  float bandTop_;
  std::optional<Edge> lastBreak_;
  /// The boxes of the current band, and their columns from left to right.
  Vector<RectF> placed_;
  Vector<RectF> columns_;
  Vector<RulingItem>& added_;
};

/// The parts of the blocks that lie in the cell and have text there; none if they cannot be two.
Deque<RectF> TextBoxesIn(PageState& page, const BoxIndex& blocks, const RectF& cell) {
  Vector<uint32_t> positions = blocks.Touching(cell);
  std::erase_if(positions, [&](uint32_t position) {
    return page.cellBlocks[position]->merged || !page.cellBlocks[position]->box.Overlaps(cell);
  });
  Deque<RectF> boxes;
  if (positions.size() < 2) return boxes;
  for (const uint32_t position : positions) {
    const TextBlock& block = *page.cellBlocks[position];
    const RectF part = block.box.Intersection(cell);
    if (BlockHasTextInCell(page, block, part)) boxes.push_back(part);
  }
  return boxes;
}

/// Whether `found` accepts a line of the blocks in `area`.
bool AnyLineIn(PageState& page, const BoxIndex& blocks, const RectF& area,
               FunctionRef<bool(const TextLine&)> found) {
  return std::ranges::any_of(blocks.Touching(area), [&](uint32_t position) {
    const TextBlock& block = *page.cellBlocks[position];
    return !block.merged && block.box.Overlaps(area) &&
           AnyLineInCell(page, block, block.box.Intersection(area), found);
  });
}

bool HasTextIn(PageState& page, const BoxIndex& blocks, const RectF& area) {
  return AnyLineIn(page, blocks, area, [](const TextLine& line) { return !line.chars.empty(); });
}

/// Whether text of the row `band` reaches the column edge at `x` from either side.
bool TextMeetsEdge(PageState& page, const BoxIndex& blocks, const RectF& band, float x) {
  const RectF before{x - kGlyphReach, band.top, x, band.bottom};
  const RectF after{x, band.top, x + kGlyphReach, band.bottom};
  return AnyLineIn(page, blocks, before,
                   [&](const TextLine& line) {
                     return !line.chars.empty() && line.box.right > x - kEdgeTouch;
                   }) ||
         AnyLineIn(page, blocks, after, [&](const TextLine& line) {
           return !line.chars.empty() && line.box.left < x + kEdgeTouch;
         });
}

/// Whether text of a row meets the column edges of the grid. An edge is asked about from the cells
/// on both of its sides, and each look reads the lines of the blocks there: each is looked at once.
class EdgesMet {
 public:
  EdgesMet(PageState& page, const BoxIndex& blocks, const GridEdges& edges)
      : page_(page), blocks_(blocks), edges_(edges) {}

  /// Of the cell at `row` and `column`: its left edge, else its right one.
  bool Meets(size_t row, size_t column, bool left) {
    const size_t edge = left ? column : column + 1;
    const auto [known, isNew] = met_.try_emplace({row, edge}, false);
    if (isNew) {
      known->second = TextMeetsEdge(page_, blocks_, edges_.CellBox(row, column), edges_.x[edge]);
    }
    return known->second;
  }

  /// Whether text lies in the cell, or a word of a neighbour reaches into it. A word goes whole to
  /// the cell that holds its middle, but stands in all that it crosses.
  bool HasTextReaching(size_t row, size_t column) {
    return HasTextIn(page_, blocks_, edges_.CellBox(row, column)) || Meets(row, column, true) ||
           Meets(row, column, false);
  }

 private:
  PageState& page_;
  const BoxIndex& blocks_;
  const GridEdges& edges_;
  /// By row and edge.
  std::map<std::pair<size_t, size_t>, bool> met_;
};

/// Whether the cell and the one on its left are one: no ruling parts them, and a word runs across
/// or up to their edge, so that it cannot part them either. Blocks side by side in such a cell
/// must be parted where they leave room, or they would stand one under the other.
bool JoinedByText(EdgesMet& edgesMet, const RulingIndex& rulings, const GridEdges& edges,
                  size_t row, size_t column) {
  return column > 0 && !rulings.IsEdgeRuled(Edge::Along(edges.CellBox(row, column), true)) &&
         edgesMet.Meets(row, column, true);
}

/// Gives every cell of the grid, row by row, to `visit`, with the region's rulings as they were
/// before, and then adds to them what it has collected.
HRESULT AddRulingsByCell(
    PageState& page, TableRegion& region, const GridEdges& edges,
    FunctionRef<void(const RulingIndex&, size_t row, size_t column, Vector<RulingItem>&)> visit) {
  Vector<RulingItem> added;
  {
    const RulingIndex rulings(region.rulings);
    for (size_t row = 0; row < edges.RowCount(); ++row) {
      for (size_t column = 0; column < edges.ColumnCount(); ++column) {
        visit(rulings, row, column, added);
      }
      RETURN_IF_FAILED(page.job.progress.CheckProgressCancel());
    }
  }
  if (added.empty()) return S_FALSE;
  region.rulings.insert(region.rulings.end(), added.begin(), added.end());
  region.SortRulings();
  return S_OK;
}

}  // namespace

HRESULT SplitCellsByText(PageState& page, TableRegion& region, const GridEdges& edges,
                         const BoxIndex& cellBlocks) {
  // A cell's left edge is asked about again where the cell before it looks for those it joins.
  EdgesMet edgesMet(page, cellBlocks, edges);
  const HRESULT split = AddRulingsByCell(
      page, region, edges,
      [&](const RulingIndex& rulings, size_t row, size_t column, Vector<RulingItem>& added) {
        const auto joinsLeft = [&](size_t at) {
          return JoinedByText(edgesMet, rulings, edges, row, at);
        };
        if (joinsLeft(column)) return;
        RectF cell = edges.CellBox(row, column);
        for (size_t next = column + 1; next < edges.ColumnCount() && joinsLeft(next); ++next) {
          cell = cell.Union(edges.CellBox(row, next));
        }
        CellSplitter(rulings, cell, added).Split(TextBoxesIn(page, cellBlocks, cell));
      });
  if (split == S_OK) region.JoinCollinearRulings();
  return split;
}

HRESULT KeepColumnsThatTextParts(PageState& page, TableRegion& region, const GridEdges& edges,
                                 const BoxIndex& cellBlocks) {
  // Whether the cells of the row from the last edge that parts them, up to the one visited, hold
  // text. Empty cells between two values join the one on the left, not both.
  bool textBefore = false;
  EdgesMet edgesMet(page, cellBlocks, edges);
  // These are not joined: in line with a drawn ruling, one would draw a border that is not there.
  return AddRulingsByCell(
      page, region, edges,
      [&](const RulingIndex& rulings, size_t row, size_t column, Vector<RulingItem>& added) {
        const bool hasText = edgesMet.HasTextReaching(row, column);
        const Edge edge = Edge::Along(edges.CellBox(row, column), true);
        if (column == 0 || rulings.IsEdgeRuled(edge)) {
          textBefore = hasText;
        } else if (textBefore && hasText && !edgesMet.Meets(row, column, true)) {
          added.push_back(UndrawnRuling(edge));
        } else {
          textBefore = textBefore || hasText;
        }
      });
}

}  // namespace foliant
