#pragma once

// Rulings as lines along an axis, and the questions that a grid asks of them.

#include <optional>
#include <span>

#include "analysis/box_index.h"
#include "analysis/tables/table_region.h"

namespace foliant {

/// In points. Lines this close to each other, or ends this close, are taken for the same.
inline constexpr float kRulingTolerance = 4;

/// A stretch of a horizontal or vertical line.
struct Edge {
  bool vertical = false;
  float position = 0;  ///< The x of a vertical one, the y of a horizontal one.
  float from = 0;
  float to = 0;

  /// The left side of a box, or its lower one.
  static Edge Along(const RectF& box, bool vertical);
  static Edge Of(const RulingItem& ruling) { return Along(ruling.box, ruling.vertical); }
  static Edge Of(const RectF& box, CellSide side);

  float Length() const { return to - from; }
  RectF Box() const;

  /// Both within kRulingTolerance.
  bool IsInLineWith(const Edge& other) const;
  bool Spans(const Edge& other) const;
};

/// A ruling that the page does not draw.
RulingItem UndrawnRuling(const Edge& edge);

/// Which rulings count for an edge.
enum class RulingUse {
  Parting,  ///< Those that are not merged away, drawn or not.
  Border,   ///< Those that are drawn, merged away or not.
};

/// A filled area that ends at an edge: its colour, and the box of the shape that paints it.
struct EdgeFill {
  ColorRef colour = 0;
  RectF shape;

  /// Whether the shape covers most of `cell`, as it must to give the cell its colour.
  bool FillsMostOf(const RectF& cell) const;
};

/// The filled areas that end at an edge, by the side on which they lie.
struct EdgeFills {
  std::optional<EdgeFill> belowOrRight;
  std::optional<EdgeFill> aboveOrLeft;
};

class RulingIndex {
 public:
  /// The rulings must stay where they are.
  explicit RulingIndex(std::span<const RulingItem> rulings);

  /// The positions, ascending, of at least all rulings within kRulingTolerance of `area`.
  Vector<uint32_t> Near(const RectF& area, bool vertical) const;

  /// The ruling that spans the edge or, when several cover most of it, the first of those.
  const RulingItem* FindEdgeRuling(const Edge& edge, RulingUse use) const;
  bool IsEdgeRuled(const Edge& edge) const { return FindEdgeRuling(edge, RulingUse::Parting); }

  /// Whether any ruling runs through the whole length of `band`.
  bool HasRulingInBand(const RectF& band, bool vertical) const;

  /// Looks along `edge` for the outlines of shapes that fill most of `cell`. The shape painted last
  /// wins, and of one shape the shortest side.
  EdgeFills FindCellRuling(const RectF& cell, const Edge& edge) const;

 private:
  struct Axis {
    Axis(std::span<const RulingItem> rulings, bool vertical);

    Vector<uint32_t> positions;
    BoxIndex boxes;
  };

  std::span<const RulingItem> rulings_;
  Axis horizontal_;
  Axis vertical_;
};

}  // namespace foliant
