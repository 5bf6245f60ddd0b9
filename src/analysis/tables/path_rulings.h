#pragma once

#include "analysis/tables/table_region.h"

namespace foliant {

/// In points. A bar no thicker than this is a line, and a line no longer than this is a dot.
inline constexpr float kThinRuling = 1.2F;
/// In points. A filled bar no thicker than this is a rule of its thickness; a thicker one fills.
inline constexpr float kThickestRule = 3;

/// A path item with all that decides its rulings.
struct PaintedPath {
  Path path;
  Matrix matrix;  ///< To page space.
  bool stroked = false;
  bool filled = false;
  ColorRef strokeColour = 0;
  ColorRef fillColour = 0;
  double lineWidth = 0;  ///< In page space.
  /// Stroked in dots, as a leader is: no dash longer than the pen is wide or than half its gap.
  bool dotted = false;
  /// Stroked in dashes of any length, dots among them.
  bool dashed = false;
};

/// S_FALSE for an item that cannot be read.
HRESULT ReadPaintedPath(IContentItem& item, const Matrix& toPage, PaintedPath& painted);

/// A line that a chart draws through its points: stroked, not filled, and slanted for the most
/// part. Its level pieces are no rulings.
bool PlotsALine(const PaintedPath& painted);

/// Whether the path draws a curve or a slanted line, which no ruling stands for.
bool DrawsOffTheAxes(const PaintedPath& painted);

/// Appends a region for each upright rectangle and for each horizontal or vertical line of a path.
/// A path with curves has none. The edges of a fill along the border of `paper`, the page in page
/// space, are no rulings: a page-sized background is no table.
void AddPathRegions(PaintedPath painted, const RectF& paper, TextBlock& source,
                    RegionList& regions);

}  // namespace foliant
