#pragma once

// A chart draws its lines over a grid of its own, which is no table: the grid's lines would part
// the text around the chart into rows that the chart alone has.

#include "analysis/tables/table_region.h"

namespace foliant {

/// Removes the rulings of each chart that plots a line with one of the boxes `plotted`: the
/// smallest drawn rectangle that holds the line is its frame when grid lines run inside it, and the
/// frame goes with the paths of those lines.
void DropRulingsOfPlots(RegionList& regions, const Vector<RectF>& plotted);

/// Removes the rulings of each chart drawn as a pair of axes, a horizontal and a vertical line
/// that meet at a corner and each carry tick marks, around at least one of the boxes `marks`: the
/// dots or lines that it plots, drawn by paths that gave no rulings. The frame, its ticks and
/// all that lies within it go.
void DropRulingsOfAxes(RegionList& regions, const Vector<RectF>& marks);

/// Removes the rulings of each chart drawn on graph paper: grid lines that one of the boxes
/// `traces`, a stroked curve or slanted line, crosses at least kMinGridCrossings times, each line
/// running across the whole of the trace, as the value traced over a grid does. The paper reaches
/// as far as the lines that meet those crossed, its frame among them.
void DropRulingsOfGraphPaper(RegionList& regions, const Vector<RectF>& traces);

}  // namespace foliant
