#include "analysis/tables/plots.h"

#include <algorithm>
#include <optional>

#include "analysis/tables/rulings.h"

namespace foliant {
namespace {

RectF Within(const RectF& box) { return box.Inflated(kRulingTolerance, kRulingTolerance); }

/// The smallest rectangle that the page draws around the line.
std::optional<RectF> FrameOf(const RegionList& regions, const RectF& line) {
  std::optional<RectF> frame;
  for (const Owned<TableRegion>& region : regions) {
    for (const RulingItem& ruling : region->rulings) {
      const RectF& rectangle = ruling.rectangle;
      if (rectangle.IsEmpty() || !Within(rectangle).Contains(line)) continue;
      if (!frame || rectangle.Width() * rectangle.Height() < frame->Width() * frame->Height())
        frame = rectangle;
    }
  }
  return frame;
}

/// Lies within the frame, away from its sides across its own direction, as a grid line does.
bool RunsInside(const RulingItem& ruling, const RectF& frame) {
  const RectF inner = frame.Inflated(-kRulingTolerance, -kRulingTolerance);
  const bool across = ruling.vertical
                          ? inner.left < ruling.box.left && ruling.box.right < inner.right
                          : inner.top < ruling.box.top && ruling.box.bottom < inner.bottom;
  return across && Within(frame).Contains(ruling.box);
}

/// The frame, and the paths that draw a grid within it.
struct Plot {
  RectF frame;
  Vector<const TextBlock*> gridSources;

  bool Draws(const RulingItem& ruling) const {
    return ruling.rectangle == frame || RunsInside(ruling, frame) ||
           std::ranges::binary_search(gridSources, ruling.source);
  }
};

std::optional<Plot> PlotIn(const RegionList& regions, const RectF& frame) {
  Plot plot{.frame = frame};
  for (const Owned<TableRegion>& region : regions) {
    for (const RulingItem& ruling : region->rulings) {
      if (ruling.rectangle != frame && RunsInside(ruling, frame))
        plot.gridSources.push_back(ruling.source);
    }
  }
  if (plot.gridSources.empty()) return std::nullopt;
  std::ranges::sort(plot.gridSources);
  return plot;
}

}  // namespace

void DropRulingsOfPlots(RegionList& regions, const Vector<RectF>& plotted) {
  Vector<Plot> plots;
  for (const RectF& line : plotted) {
    const std::optional<RectF> frame = FrameOf(regions, line);
    // The series of one chart share its frame.
    if (!frame ||
        std::ranges::any_of(plots, [&](const Plot& plot) { return plot.frame == *frame; }))
      continue;
    if (std::optional<Plot> plot = PlotIn(regions, *frame)) plots.push_back(std::move(*plot));
  }
  if (plots.empty()) return;
  EraseRulings(regions, [&](const RulingItem& ruling) {
    return std::ranges::any_of(plots, [&](const Plot& plot) { return plot.Draws(ruling); });
  });
}

}  // namespace foliant
