#include "analysis/tables/plots.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "analysis/box_index.h"
#include "analysis/tables/path_rulings.h"
#include "analysis/tables/rulings.h"

namespace foliant {
namespace {

/// In points. An axis is at least this long, and a tick mark at most this long.
constexpr float kMinAxisLength = 30;
constexpr float kMaxTickLength = 8;
/// A tick mark ends this close to its axis, in points.
constexpr float kTickReach = kThinRuling;
/// An axis with fewer marks is a line that others happen to touch.
constexpr size_t kMinTicks = 3;
/// A trace that crosses fewer lines is a mark drawn over a table's cells, as a signature is.
constexpr size_t kMinGridCrossings = 4;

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

/// A long line with the tick marks along it.
struct Axis {
  Edge line;
  /// How far its ticks stand out on either side, at most.
  float tickLength = 0;
};

/// Whether the short line `tick` stands across `line` with an end on it.
bool IsTickOf(const Edge& tick, const Edge& line) {
  return tick.vertical != line.vertical && tick.position >= line.from - kTickReach &&
         tick.position <= line.to + kTickReach &&
         (std::abs(tick.from - line.position) <= kTickReach ||
          std::abs(tick.to - line.position) <= kTickReach);
}

/// The long lines that carry at least kMinTicks marks, at as many places.
Vector<Axis> AxesAmong(std::span<const Edge> edges) {
  Vector<Edge> ticks;
  for (const Edge& edge : edges) {
    if (edge.Length() <= kMaxTickLength) ticks.push_back(edge);
  }
  const BoxIndex tickBoxes =
      IndexOf(ticks, [](const Edge& tick) { return tick.Box().Inflated(kTickReach, kTickReach); });
  Vector<Axis> axes;
  for (const Edge& line : edges) {
    if (line.Length() < kMinAxisLength) continue;
    Axis axis{.line = line};
    Vector<float> places;
    const RectF reach = line.Box().Inflated(kMaxTickLength, kMaxTickLength);
    for (const uint32_t position : tickBoxes.Touching(reach)) {
      const Edge& tick = ticks[position];
      if (!IsTickOf(tick, line)) continue;
      places.push_back(tick.position);
      axis.tickLength = std::max(axis.tickLength, tick.Length());
    }
    std::ranges::sort(places);
    places.erase(std::unique(places.begin(), places.end(),
                             [](float a, float b) { return b - a <= kTickReach; }),
                 places.end());
    if (places.size() >= kMinTicks) axes.push_back(axis);
  }
  return axes;
}

bool EndsAt(const Edge& line, float position) {
  return std::abs(line.from - position) <= kRulingTolerance ||
         std::abs(line.to - position) <= kRulingTolerance;
}

/// The box of two axes that meet at a corner, with room for their ticks outside it.
std::optional<RectF> FrameOf(const Axis& across, const Axis& upright) {
  const Edge& x = across.line;
  const Edge& y = upright.line;
  if (!EndsAt(x, y.position) || !EndsAt(y, x.position)) return std::nullopt;
  const float reach = std::max(across.tickLength, upright.tickLength) + kTickReach;
  return RectF{x.from, y.from, x.to, y.to}.Inflated(reach, reach);
}

/// Whether `line` runs across the whole of `trace` and through its inside, as a grid line does
/// that the value traced over it crosses.
bool Crosses(const RectF& trace, const Edge& line) {
  const Edge along = Edge::Along(trace, line.vertical);
  const Edge across = Edge::Along(trace, !line.vertical);
  return across.from + kRulingTolerance < line.position &&
         line.position < across.to - kRulingTolerance &&
         line.from - kRulingTolerance <= along.from && along.to <= line.to + kRulingTolerance;
}

/// Whether `line` touches `area`.
bool Meets(const RectF& area, const Edge& line) {
  const Edge along = Edge::Along(area, line.vertical);
  const Edge across = Edge::Along(area, !line.vertical);
  return across.from - kRulingTolerance <= line.position &&
         line.position <= across.to + kRulingTolerance && line.from < along.to &&
         along.from < line.to;
}

/// The box of the grid lines that `trace` crosses, grown by the lines that meet them, when it
/// crosses enough to be traced over them.
std::optional<RectF> GraphPaperUnder(const RectF& trace, std::span<const Edge> edges,
                                     const BoxIndex& index) {
  std::optional<RectF> crossed;
  size_t crossings = 0;
  for (const uint32_t position : index.Touching(trace)) {
    const Edge& edge = edges[position];
    if (!Crosses(trace, edge)) continue;
    ++crossings;
    crossed = crossed ? crossed->Union(edge.Box()) : edge.Box();
  }
  if (crossings < kMinGridCrossings) return std::nullopt;
  RectF paper = *crossed;
  for (const uint32_t position : index.Touching(Within(*crossed))) {
    if (Meets(*crossed, edges[position])) paper = paper.Union(edges[position].Box());
  }
  return paper;
}

Vector<Edge> EdgesOf(const RegionList& regions) {
  Vector<Edge> edges;
  for (const Owned<TableRegion>& region : regions) {
    for (const RulingItem& ruling : region->rulings) edges.push_back(Edge::Of(ruling));
  }
  return edges;
}

void EraseRulingsWithin(RegionList& regions, const Vector<RectF>& frames) {
  if (frames.empty()) return;
  EraseRulings(regions, [&](const RulingItem& ruling) {
    return std::ranges::any_of(frames,
                               [&](const RectF& frame) { return frame.Contains(ruling.box); });
  });
}

}  // namespace

void DropRulingsOfGraphPaper(RegionList& regions, const Vector<RectF>& traces) {
  if (traces.empty()) return;
  const Vector<Edge> edges = EdgesOf(regions);
  const BoxIndex index = IndexOf(edges, [](const Edge& edge) { return edge.Box(); });
  Vector<RectF> papers;
  for (const RectF& trace : traces) {
    if (const std::optional<RectF> paper = GraphPaperUnder(trace, edges, index))
      papers.push_back(Within(*paper));
  }
  EraseRulingsWithin(regions, papers);
}

void DropRulingsOfAxes(RegionList& regions, const Vector<RectF>& marks) {
  if (marks.empty()) return;
  const Vector<Axis> axes = AxesAmong(EdgesOf(regions));
  Vector<RectF> frames;
  for (const Axis& across : axes) {
    for (const Axis& upright : axes) {
      if (across.line.vertical || !upright.line.vertical) continue;
      const std::optional<RectF> frame = FrameOf(across, upright);
      // A line may stray out of the frame, as a plotted value below the axis does.
      const auto plots = [&](const RectF& mark) {
        return frame->Contains(mark.Centre()) && mark.Width() <= frame->Width() &&
               mark.Height() <= frame->Height();
      };
      if (frame && std::ranges::any_of(marks, plots)) frames.push_back(*frame);
    }
  }
  EraseRulingsWithin(regions, frames);
}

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
