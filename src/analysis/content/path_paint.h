#pragma once

// Neighbouring paths that paint alike, such as the markers of a chart, can share one shape: each
// of its paths is filled and stroked by itself, as the page does it.

#include <optional>
#include <span>

#include "analysis/page_state.h"

namespace foliant {

/// All that decides how a path looks, but its outline. A clip decides nothing: a path becomes a
/// shape only where its clip leaves it whole.
struct PathPaint {
  uint32_t paintFlags = 0;
  /// The path is a filled line, which is stroked in the fill's colour.
  bool strokeWithFill = false;
  ColorRef fillColour = 0;
  ColorRef strokeColour = 0;
  double fillAlpha = 0;
  double strokeAlpha = 0;
  /// From the path's own space to that of its content, without its move: paths that differ only
  /// in where they stand, as the markers of a chart drawn each at its own origin do, look alike.
  Matrix matrix;
  double lineWidth = 0;
  LineCap cap = LineCap::Flat;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 0;
  Vector<double> dashes;

  friend bool operator==(const PathPaint&, const PathPaint&) = default;
};

/// A filled path of a single line has no area, yet viewers show it.
bool StrokesWithFill(uint32_t paintFlags, PathView path);

/// Fails only when the item's states cannot be had.
HRESULT ReadPathPaint(IContentItem& item, PathPaint& paint);

/// That of a path block's first path; none when the host cannot tell it.
std::optional<PathPaint> PaintOf(const TextBlock& block);

/// What paths must share besides their paint to be one shape.
struct PaintPlace {
  const IContentObject* content = nullptr;
  /// From the space of `content` to page space.
  Matrix matrix;
  RectF clip;
  double opacity = 1;
  LinkIndex hyperlink = kNoLink;
  bool behindText = false;

  friend bool operator==(const PaintPlace&, const PaintPlace&) = default;
};

/// A piece of a page's drawing: a path, a picture or placed text.
struct PaintedPiece {
  RectF box;  ///< Normalised, in page space.
  /// That of a path that may share a shape; nothing for any other piece.
  std::optional<PathPaint> paint;
  PaintPlace place;
};

/// For each of the pieces, given in painting order, the position of the first path of the shape
/// that it joins; its own when it begins one or is no such path. A shape stands where its first
/// path stood, so a path joins the latest shape of its look only when nothing painted since that
/// shape began overlaps it, save pieces that paint the same single opaque colour.
HRESULT JoinAlikePieces(std::span<const PaintedPiece> pieces, const Progress& progress,
                        Vector<uint32_t>& heads);

/// Joins the path blocks that paint alike in the same place into shapes, whatever the page paints
/// between them, as JoinAlikePieces does with the page's placed blocks. Paths that draw table
/// rulings, and those whose link comes from the area they lie in, stay apart.
HRESULT JoinAlikePathBlocks(PageState& page);

}  // namespace foliant
