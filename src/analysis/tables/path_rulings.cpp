#include "analysis/tables/path_rulings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "analysis/tables/rulings.h"
#include "geometry/path_iterator.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr double kSinOneDegree = 0.0174524;
constexpr double kCosOneDegree = 0.9998477;
/// How far beside an edge it is tried whether the fill lies there.
constexpr double kProbeDistance = 0.02;
/// A bar is a rule when it is at least this many times as long as it is thick.
constexpr float kRuleLengthPerThickness = 4;
/// A plotted line turns at least this often; fewer slanted pieces are a figure's.
constexpr size_t kMinPlottedSlants = 3;
/// Far outside any page. What lies beyond would only make a grid without end.
constexpr RectF kDrawingArea{-32768, -32768, 32768, 32768};

enum class Direction { Slanted, Horizontal, Vertical };

Direction DirectionOf(const SegmentD& segment) {
  const PointD step = segment.Direction();
  const double cosine = std::abs(step.x) / std::hypot(step.x, step.y);
  if (cosine < kSinOneDegree) return Direction::Vertical;
  return cosine > kCosOneDegree ? Direction::Horizontal : Direction::Slanted;
}

/// Every dash no longer than the pen is wide, or than half the gap that follows it. `dashes` and
/// `width` are in the same space.
bool IsDotted(std::span<const double> dashes, double width) {
  if (dashes.empty()) return false;
  for (size_t i = 0; i < dashes.size(); i += 2) {
    const double gap = dashes[(i + 1) % dashes.size()];
    if (gap <= 0 || (dashes[i] > width && dashes[i] > gap / 2)) return false;
  }
  return true;
}

/// An empty pattern, or one of no gaps, strokes a solid line.
bool HasGaps(std::span<const double> dashes) {
  // A pattern of an odd count repeats with dashes and gaps swapped, so each length is a gap once.
  const size_t step = dashes.size() % 2 == 0 ? 2 : 1;
  for (size_t i = step - 1; i < dashes.size(); i += step) {
    if (dashes[i] > 0) return true;
  }
  return false;
}

bool IsCurve(PathOp op) {
  return op == PathOp::CurveTo || op == PathOp::CurveToV || op == PathOp::CurveToY;
}

/// What a path of lines fills by the even-odd rule, in page space, for many tests of one path.
class FilledArea {
 public:
  explicit FilledArea(const PaintedPath& painted)
      : sides_(SidesOf(painted)),
        index_(IndexOf(sides_, [](const SegmentD& side) { return side.Bounds().As<float>(); })) {}

  bool Contains(PointD point) const {
    const PointF start = point.As<float>();
    bool inside = false;
    index_.AnyTouching({start.x, start.y, kDrawingArea.right, start.y}, [&](uint32_t position) {
      const SegmentD& side = sides_[position];
      const bool rises = side.end.y > point.y;
      const bool straddles = rises != (side.start.y > point.y);
      if (straddles && rises == (PointSideOfSegment(point, side) < 0)) inside = !inside;
      return false;
    });
    return inside;
  }

 private:
  static Vector<SegmentD> SidesOf(const PaintedPath& painted) {
    Vector<SegmentD> sides;
    PathIterator segments(painted.path);
    while (const std::optional<PathSegment> segment = segments.Next()) {
      const auto& side = std::get<SegmentD>(segment->shape);
      sides.push_back({painted.matrix.Map(side.start), painted.matrix.Map(side.end)});
    }
    return sides;
  }

  Vector<SegmentD> sides_;
  BoxIndex index_;
};

/// A fill closes its path, and that of a single line shows as the line.
void ShowFill(PaintedPath& painted) {
  Vector<PathOp>& ops = painted.path.ops;
  const bool open = ops.back() != PathOp::Close && ops.back() != PathOp::Rect;
  const size_t closedSize = ops.size() + (open ? 1 : 0);
  if (!painted.stroked && closedSize > 1 && closedSize < 4 && ops[1] == PathOp::LineTo) {
    // Drawn as a stroke, the closing segment would only run back over the line.
    painted.stroked = true;
    painted.filled = false;
    painted.strokeColour = painted.fillColour;
    return;
  }
  if (open) ops.push_back(PathOp::Close);
}

class PathRulings {
 public:
  PathRulings(const PaintedPath& painted, const RectF& paper, TextBlock& source)
      : painted_(painted), paper_(paper), source_(source) {}

  RegionList Find() && {
    PathView rest = painted_.path;
    PointD current;
    PointD subpathStart;
    for (; const std::optional<PathCommand> command = rest.TakeCommand(); ++commandIndex_) {
      const PointD from = current;
      if (command->PointCount() > 0) current = painted_.matrix.Map(command->PointAt(0));
      switch (command->op) {
        case PathOp::MoveTo: subpathStart = current; break;
        case PathOp::Close: current = subpathStart; [[fallthrough]];
        case PathOp::LineTo: AddLine({from, current}); break;
        case PathOp::Rect: AddRectangle(command->PointAt(0), command->PointAt(1)); break;
        default: break;
      }
    }
    if (area_) DropDoubledEdges();
    DropUnseenEdges();
    return std::move(regions_);
  }

 private:
  RulingItem Ruling(const RectF& box, bool vertical) const {
    return {.box = box,
            .source = &source_,
            .segmentIndex = commandIndex_,
            .lineColour = painted_.strokeColour,
            .thickness = painted_.stroked ? static_cast<float>(painted_.lineWidth) : 0,
            .vertical = vertical,
            .noLine = !painted_.stroked,
            .dotted = painted_.dotted,
            .dashed = painted_.dashed};
  }

  void AddRegion(const RectF& box, Vector<RulingItem> rulings) {
    if (!kDrawingArea.Contains(box)) return;
    const bool isOutline = rulings.size() > 1;
    regions_.push_back(MakeOwned<TableRegion>(TableRegion{.rulings = std::move(rulings),
                                                          .box = box,
                                                          .zOrder = source_.zOrder,
                                                          .outlineOnly = isOutline}));
  }

  void AddLine(const SegmentD& line) {
    const Direction direction = DirectionOf(line);
    const bool vertical = direction == Direction::Vertical;
    const RectD box = line.Bounds();
    if (direction == Direction::Slanted) return;
    if ((vertical ? box.Height() : box.Width()) <= kThinRuling) return;

    RulingItem ruling = Ruling(box.As<float>(), vertical);
    if (painted_.filled) {
      if (!area_) area_.emplace(painted_);
      const PointD probe = vertical ? PointD{box.right + kProbeDistance, box.Centre().y}
                                    : PointD{box.Centre().x, box.top - kProbeDistance};
      ruling.fillSide = area_->Contains(probe) ? FillSide::BelowOrRight : FillSide::AboveOrLeft;
      ruling.fillColour = painted_.fillColour;
    }
    AddRegion(ruling.box, {ruling});
  }

  void AddRectangle(PointD corner, PointD size) {
    if (!painted_.stroked && (!painted_.filled || painted_.fillColour == kNoColor)) return;
    const Matrix& matrix = painted_.matrix;
    // A rectangle without width has no first side to take the direction from.
    const PointD side = size.x != 0 ? PointD{size.x, 0} : PointD{0, size.y};
    if (DirectionOf({matrix.Map(corner), matrix.Map(corner + side)}) == Direction::Slanted) return;

    const RectF box = matrix.MapBoundsD(RectD::Around(corner, corner + size)).As<float>();
    const bool wide = box.Width() > kThinRuling;
    const bool high = box.Height() > kThinRuling;
    if (wide && high && !IsFilledRule(box)) {
      Vector<RulingItem> sides{Side(box, kTopSide), Side(box, kLeftSide), Side(box, kRightSide),
                               Side(box, kBottomSide)};
      for (RulingItem& side : sides) side.rectangle = box;
      AddRegion(box, std::move(sides));
    } else if (wide || high) {
      const bool vertical = box.Height() > box.Width();
      RulingItem bar = Ruling(wide && high ? RuleAlong(box, vertical) : box, vertical);
      // The pen draws round the bar, so half its width shows on each side.
      bar.thickness += std::min(box.Width(), box.Height());
      if (!painted_.stroked) DrawInColour(bar, painted_.fillColour);
      Vector<RulingItem> rulings{bar};
      if (wide && high) AddBarEnds(box, vertical, rulings);
      AddRegion(box, std::move(rulings));
    }
  }

  /// A rule drawn in pieces, one bar to a column, parts the columns where its pieces end, as the
  /// sides of a fill would. The ends draw nothing.
  void AddBarEnds(const RectF& box, bool vertical, Vector<RulingItem>& rulings) const {
    for (const CellSide side :
         vertical ? std::array{kTopSide, kBottomSide} : std::array{kLeftSide, kRightSide}) {
      RulingItem end = Side(box, side);
      end.rectangle = box;
      rulings.push_back(end);
    }
  }

  /// Where a reader's border at the bar's weight covers the bar. A row's border starts at its line
  /// and grows down into the row below. A column's grows into the cell on either side, from the
  /// cell that draws it, so it stands on the bar's middle, to cover the bar from either side.
  static RectF RuleAlong(const RectF& box, bool vertical) {
    if (!vertical) return Edge::Of(box, kTopSide).Box();
    const float middle = box.Centre().x;
    return {middle, box.top, middle, box.bottom};
  }

  /// A bar that only a fill paints, long and no thicker than a rule.
  bool IsFilledRule(const RectF& box) const {
    const float thickness = std::min(box.Width(), box.Height());
    const float length = std::max(box.Width(), box.Height());
    return painted_.filled && !painted_.stroked && thickness <= kThickestRule &&
           length >= thickness * kRuleLengthPerThickness;
  }

  RulingItem Side(const RectF& rectangle, CellSide side) const {
    const Edge edge = Edge::Of(rectangle, side);
    RulingItem ruling = Ruling(edge.Box(), edge.vertical);
    if (painted_.filled) {
      ruling.fillSide =
          side == kTopSide || side == kLeftSide ? FillSide::BelowOrRight : FillSide::AboveOrLeft;
      ruling.fillColour = painted_.fillColour;
    }
    return ruling;
  }

  static void DrawInColour(RulingItem& ruling, ColorRef colour) {
    ruling.noLine = false;
    ruling.lineColour = colour;
  }

  /// Whether the two are the long sides of one thin filled bar.
  static bool EncloseBar(const RulingItem& a, const RulingItem& b) {
    const Edge first = Edge::Of(a);
    const Edge second = Edge::Of(b);
    return a.vertical == b.vertical && a.fillSide != FillSide::None && a.fillSide != b.fillSide &&
           first.IsInLineWith(second) && first.Spans(second) && second.Spans(first);
  }

  void DropDoubledEdges() {
    const BoxIndex index = IndexOf(regions_);
    for (uint32_t later = 0; later < regions_.size(); ++later) {
      const RulingItem& edge = regions_[later]->rulings.front();
      if (painted_.path.ops[edge.segmentIndex] == PathOp::Rect) continue;
      const Vector<uint32_t> near =
          index.Touching(edge.box.Inflated(kRulingTolerance, kRulingTolerance));
      const auto twin = std::ranges::find_if(near, [&](uint32_t earlier) {
        return earlier < later && regions_[earlier] &&
               EncloseBar(regions_[earlier]->rulings.front(), edge);
      });
      if (twin == near.end()) continue;

      RulingItem& bar = regions_[*twin]->rulings.front();
      bar.fillSide = FillSide::None;
      bar.thickness += std::abs(Edge::Of(bar).position - Edge::Of(edge).position);
      if (bar.noLine) DrawInColour(bar, bar.fillColour);
      regions_[later].reset();
    }
    std::erase(regions_, nullptr);
  }

  /// A fill shows an edge only where it meets the paper, which it does not at the paper's border.
  bool IsUnseenEdge(const RulingItem& ruling) const {
    if (!ruling.noLine || ruling.fillSide == FillSide::None) return false;
    const float position = Edge::Of(ruling).position;
    const float low = ruling.vertical ? paper_.left : paper_.top;
    const float high = ruling.vertical ? paper_.right : paper_.bottom;
    return position <= low + kThinRuling || position >= high - kThinRuling;
  }

  void DropUnseenEdges() {
    EraseRulings(regions_, [this](const RulingItem& ruling) { return IsUnseenEdge(ruling); });
    for (const Owned<TableRegion>& region : regions_)
      region->outlineOnly = region->rulings.size() > 1;
  }

  const PaintedPath& painted_;
  const RectF& paper_;
  TextBlock& source_;
  std::optional<FilledArea> area_;
  uint32_t commandIndex_ = 0;
  RegionList regions_;
};

}  // namespace

bool PlotsALine(const PaintedPath& painted) {
  if (!painted.stroked || painted.filled) return false;
  size_t slanted = 0;
  size_t level = 0;
  size_t moves = 0;
  // A plotted line goes from one point to the next one along the axis, always the same way.
  int way = 0;
  PathView rest = painted.path;
  PointD current;
  while (const std::optional<PathCommand> command = rest.TakeCommand()) {
    if (command->op == PathOp::MoveTo && ++moves == 1) {
      current = painted.matrix.Map(command->PointAt(0));
      continue;
    }
    if (command->op != PathOp::LineTo) return false;
    const PointD from = std::exchange(current, painted.matrix.Map(command->PointAt(0)));
    const double run = current.x - from.x;
    if (run == 0) continue;
    const int step = run > 0 ? 1 : -1;
    if (std::exchange(way, step) == -step) return false;
    ++(DirectionOf({from, current}) == Direction::Slanted ? slanted : level);
  }
  return slanted >= kMinPlottedSlants && slanted > level;
}

bool DrawsOffTheAxes(const PaintedPath& painted) {
  PathView rest = painted.path;
  std::optional<PointD> current;
  while (const std::optional<PathCommand> command = rest.TakeCommand()) {
    if (IsCurve(command->op)) return true;
    if (command->op != PathOp::MoveTo && command->op != PathOp::LineTo) continue;
    const PointD next = painted.matrix.Map(command->PointAt(0));
    const std::optional<PointD> from = std::exchange(current, next);
    if (command->op == PathOp::LineTo && from && *from != next &&
        DirectionOf({*from, next}) == Direction::Slanted)
      return true;
  }
  return false;
}

HRESULT ReadPaintedPath(IContentItem& item, const Matrix& toPage, PaintedPath& painted) {
  ComPtr<IGraphicState> state;
  RETURN_IF_FAILED(item.GetGraphicState(state.Put()));
  painted.matrix = state ? Ask(*state, &IGraphicState::GetMatrix).Concat(toPage) : toPage;

  uint32_t flags = 0;
  PASS_OVER_IF_FAILED(ReadPath(item, painted.path));
  PASS_OVER_IF_FAILED(item.GetPaintFlags(&flags));
  painted.stroked = (flags & paint::kStroked) != 0;
  painted.filled = (flags & paint::kFilled) != 0;

  const ComPtr<IColorState> colours = AskObject(item, &IContentItem::GetColorState);
  if (painted.stroked) painted.strokeColour = ColourOf(colours.Get(), &IColorState::GetStrokeColor);
  if (painted.stroked && state) {
    Vector<double> dashes(Ask(*state, &IGraphicState::GetDashCount));
    if (!dashes.empty())
      Answered(state->GetDashArray(static_cast<uint32_t>(dashes.size()), dashes.data()));
    const double width = std::abs(Ask(*state, &IGraphicState::GetLineWidth));
    painted.dotted = IsDotted(dashes, width);
    painted.lineWidth = width * std::sqrt(std::abs(painted.matrix.Determinant()));
    painted.dashed = HasGaps(dashes);
  }
  if (painted.filled) painted.fillColour = ColourOf(colours.Get(), &IColorState::GetFillColor);
  return S_OK;
}

void AddPathRegions(PaintedPath painted, const RectF& paper, TextBlock& source,
                    RegionList& regions) {
  if (painted.path.ops.empty() || std::ranges::any_of(painted.path.ops, IsCurve)) return;
  if (painted.filled) ShowFill(painted);
  for (Owned<TableRegion>& region : PathRulings(painted, paper, source).Find()) {
    regions.push_back(std::move(region));
  }
}

}  // namespace foliant
