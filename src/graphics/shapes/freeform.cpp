/*
 * Writes vector paths as a DrawingML custom geometry with fill, outline and skew. LoadFreeformPath
 * must run first: it reads the paths and the first item's graphics state, and moves all points
 * into the first item's space. ComputeFreeformFrame then derives position, size and scaling, and
 * only after it returns true may WriteProperties emit the markup. Omit takes the commands that are
 * drawn elsewhere, and WritePath leaves those out. Matrix, line width, colors and dashes come from
 * the first item and apply to all paths.
 */
#include "graphics/shapes/freeform.h"

#include <algorithm>

#include "analysis/content/path_paint.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// Alphas and dash lengths are written in 100000ths.
constexpr double kWhole = 100000;

std::string_view CapName(LineCap cap) {
  switch (cap) {
    case LineCap::Round: return "rnd";
    case LineCap::Square: return "sq";
    default: return "flat";
  }
}

// Each axis is raised on its own: {5000, 0} with a minimum of 1 becomes {5000, 1}, so a level line
// still has a height.
EmuPoint AtLeast(EmuPoint size, int64_t minimum) {
  return {std::max(size.x, minimum), std::max(size.y, minimum)};
}

}  // namespace

HRESULT Freeform::LoadFreeformPath() {
  // state_ comes first because MoveIntoFirstSpace and the later writers read it. There must be at
  // least one item.
  RETURN_IF_FAILED(First().GetGraphicState(state_.Put()));
  if (!state_) return E_FAIL;
  paths_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) RETURN_IF_FAILED(ReadPath(*items_[i], paths_[i]));
  RETURN_IF_FAILED(MoveIntoFirstSpace());
  RETURN_IF_FAILED(First().GetPaintFlags(&paintFlags_));
  // The decision needs the flags as the host gave them. Afterwards the path counts as stroked
  // only, and strokeWithFill_ makes the outline take the fill color.
  strokeWithFill_ = StrokesWithFill(paintFlags_, paths_.front());
  if (strokeWithFill_) paintFlags_ = paint::kStroked;
  return S_OK;
}

/// Paths that share a shape differ in their matrices by a move at most, which goes into their
/// points, so that every path is in the space of the first.
HRESULT Freeform::MoveIntoFirstSpace() {
  const Matrix first = Ask(*state_, &IGraphicState::GetMatrix);
  // Inverting the first matrix turns a distance after the transform into one in the path's own
  // numbers.
  const Matrix back = first.Invert();
  for (size_t i = 1; i < items_.size(); ++i) {
    ComPtr<IGraphicState> state;
    RETURN_IF_FAILED(items_[i]->GetGraphicState(state.Put()));
    if (!state) return E_FAIL;
    const Matrix own = Ask(*state, &IGraphicState::GetMatrix);
    if (own == first) continue;
    const PointD move{own.e - first.e, own.f - first.f};
    // Only a to d are used, since a difference between two positions has no offset of its own. If
    // the first matrix scales by 2 and the item lies 10 further right, its points move by 5.
    MovePath(paths_[i], {back.a * move.x + back.c * move.y, back.b * move.x + back.d * move.y});
  }
  return S_OK;
}

// Keeps the consumed commands and tells whether anything is left to draw. With several paths the
// answer is true at once, as only the first can have consumed commands.
bool Freeform::Omit(std::span<const uint32_t> consumedSegments) {
  consumed_ = consumedSegments;
  if (paths_.size() > 1) return true;
  const Path& path = paths_.front();
  for (size_t i = 0; i < path.ops.size(); ++i) {
    const PathOp op = path.ops[i];
    // A move draws nothing by itself, but a close does, because it can add the last side.
    const bool draws = op == PathOp::Close || (op != PathOp::MoveTo && CoordinateCount(op) > 0);
    if (draws && !IsConsumed(i)) return true;
  }
  return false;
}

bool Freeform::IsConsumed(size_t command) const {
  // The binary search needs the indices in ascending order. They count the commands of the first
  // path from 0, as WritePath does.
  return std::ranges::binary_search(consumed_, command);
}

// Returns false, with frame_ unchanged, for paths that cannot be written: incomplete or non-finite
// coordinates, a matrix that flattens everything, or a size out of range.
bool Freeform::ComputeFreeformFrame(const Matrix& outer, int64_t minimumExtent) {
  const auto isFinite = [](double coordinate) { return std::isfinite(coordinate); };
  const auto isSound = [&](const Path& path) {
    return PathView(path).IsComplete() && std::ranges::all_of(path.coordinates, isFinite);
  };
  // This has to come before the bounds, which a single NaN or infinity would spoil.
  if (!std::ranges::all_of(paths_, isSound)) return false;

  RectD bounds = PathBounds(paths_.front());
  for (const Path& path : std::span(paths_).subspan(1)) bounds = bounds.Union(PathBounds(path));
  const Matrix combined = Ask(*state_, &IGraphicState::GetMatrix).Concat(outer);
  const std::optional placement = ComputeShapePlacement(page_.units, combined, bounds);
  if (!placement || combined.Determinant() == 0) return false;

  const EmuPoint extent = placement->ScaledExtent();
  // Only the longer side has to be at least 1, so a level or upright line passes although its
  // other side is 0.
  const int64_t longerSide = std::max(extent.x, extent.y);
  if (longerSide < 1 || longerSide > kMaxEmu) return false;

  // A path whose own numbers are too large is written at its size on the page.
  const bool oversized = std::max(placement->cx, placement->cy) > kMaxEmu;
  const Matrix& scale = placement->scaleMatrix;
  // Normally the path keeps its own size and the reader scales it to `extent`, so the residual is
  // the identity. An oversized path is given its page size instead, and the residual shrinks each
  // point to match: with a factor of 0.5, a point 1000000 from the origin is written at 500000.
  // The line width takes the smaller of the two scales: width 2 with scales 3 and 1.5 gives 3.
  frame_ = {.placement = *placement,
            .combined = combined,
            .origin = {bounds.left, bounds.bottom},
            .extent = AtLeast(extent, minimumExtent),
            .pathSize =
                AtLeast(oversized ? extent : EmuPoint{placement->cx, placement->cy}, minimumExtent),
            .residual = oversized ? scale : Matrix(),
            .lineWidth = Ask(*state_, &IGraphicState::GetLineWidth) * std::min(scale.a, scale.d)};
  return true;
}

HRESULT Freeform::WriteProperties(EmuPoint offset, std::string_view textRectangle) {
  ComPtr<IColorState> colors;
  ComPtr<IExtGState> alphas;
  // Both states are fetched before the first element is written, so a missing one fails without
  // leaving markup behind.
  RETURN_IF_FAILED(First().GetColorState(colors.Put()));
  RETURN_IF_FAILED(First().GetExtGState(alphas.Put()));
  if (!colors || !alphas) return E_FAIL;

  // The order of transform, geometry, fill, outline and effect is fixed by the DrawingML schema.
  WriteTransform(page_.job, frame_.placement, offset, frame_.extent);
  WriteFreeformPathList(textRectangle);
  RETURN_IF_FAILED(WriteFreeformFill(*colors, *alphas));
  RETURN_IF_FAILED(WriteFreeformOutline(*colors, *alphas));
  WriteFreeformSkew(page_.job, frame_.placement);
  return S_OK;
}

void Freeform::WriteFreeformPathList(std::string_view textRectangle) {
  page_.job.Emit("<a:custGeom>", textRectangle, "<a:pathLst>");
  for (const Path& path : paths_) WritePath(path, &path == &paths_.front());
  page_.job.Emit("</a:pathLst></a:custGeom>");
}

/// Only the first path can have commands that tables draw.
void Freeform::WritePath(const Path& path, bool mayOmit) {
  // The declared size is the coordinate space for the points below, so it must come from the same
  // frame as the residual that WritePoints applies.
  page_.job.Emit("<a:path w=\"", frame_.pathSize.x, "\" h=\"", frame_.pathSize.y, "\">");
  PathView rest = path;
  PointD current;
  // The index advances with every command, also those without points, or it would no longer match
  // the consumed indices.
  for (size_t index = 0; const std::optional command = rest.TakeCommand(); ++index) {
    // The outline of a fill must stay whole, unless it is a rectangle of its own.
    const bool omits = mayOmit && (!IsFilled() || command->op == PathOp::Rect);
    WriteCommand(*command, omits && IsConsumed(index), current);
    if (command->PointCount() == 0) continue;
    // A rectangle ends where it began, at its corner. Its second point is a width and height and
    // must not become the current point.
    current = command->PointAt(command->op == PathOp::Rect ? 0 : command->PointCount() - 1);
  }
  page_.job.Emit("</a:path>");
}

// `current` is the end of the command before, which CurveToV needs. Consumed curves are still
// drawn; only lines, rectangles and closes can be left out.
void Freeform::WriteCommand(const PathCommand& command, bool consumed, PointD current) {
  constexpr std::string_view kMove = "a:moveTo";
  constexpr std::string_view kLine = "a:lnTo";
  constexpr std::string_view kCurve = "a:cubicBezTo";
  const auto point = [&](size_t index) { return command.PointAt(index); };
  switch (command.op) {
    case PathOp::MoveTo: WritePoints(kMove, {point(0)}); break;
    // A consumed line becomes a move, so that the next command still starts at its end.
    case PathOp::LineTo: WritePoints(consumed ? kMove : kLine, {point(0)}); break;
    case PathOp::CurveTo: WritePoints(kCurve, {point(0), point(1), point(2)}); break;
    // The V form uses the current point as its first control point; the Y form below uses its end
    // point as the second. DrawingML always wants all three points.
    case PathOp::CurveToV: WritePoints(kCurve, {current, point(0), point(1)}); break;
    case PathOp::CurveToY: WritePoints(kCurve, {point(0), point(1), point(1)}); break;
    // The second point is the size. Corner (10, 20) with size (30, 40) gives lines to (40, 20),
    // (40, 60), (10, 60) and back to (10, 20), and the fallthrough adds the close. A consumed
    // rectangle leaves only the move.
    case PathOp::Rect:
      WritePoints(kMove, {point(0)});
      if (consumed) break;
      for (const PointD step : {PointD{point(1).x, 0}, point(1), PointD{0, point(1).y}, PointD{}}) {
        WritePoints(kLine, {point(0) + step});
      }
      [[fallthrough]];
    case PathOp::Close:
      if (!consumed) page_.job.Emit("<a:close/>");
      break;
  }
}

// Points are written relative to the frame's origin. The y difference is reversed because PDF's y
// axis points up and DrawingML's down. Each result is clamped after scaling.
void Freeform::WritePoints(std::string_view element, std::initializer_list<PointD> points) {
  const auto scaled = [](int64_t emu, double factor) {
    return ClampEmu(Truncate<int64_t>(static_cast<double>(emu) * factor));
  };
  page_.job.Emit('<', element, '>');
  for (const PointD point : points) {
    page_.job.Emit("<a:pt x=\"", scaled(ToEmu(point.x) - ToEmu(frame_.origin.x), frame_.residual.a),
                   "\" y=\"", scaled(ToEmu(frame_.origin.y) - ToEmu(point.y), frame_.residual.d),
                   "\"/>");
  }
  page_.job.Emit("</", element, '>');
}

HRESULT Freeform::WriteFreeformFill(IColorState& colors, IExtGState& alphas) {
  if (IsFilled()) {
    return WriteSolidFill(AskObject(colors, &IColorState::GetFillColor),
                          Ask(alphas, &IExtGState::GetFillAlpha));
  }
  // The absence of a fill is stated explicitly, as otherwise a style reference of the shape could
  // supply one.
  page_.job.Emit("<a:noFill/>");
  return S_OK;
}

HRESULT Freeform::WriteFreeformOutline(IColorState& colors, IExtGState& alphas) {
  Job& job = page_.job;
  job.Emit("<a:ln w=\"", OutlineWidth(frame_.lineWidth), '"');
  if ((paintFlags_ & paint::kStroked) == 0) {
    job.Emit("><a:noFill/></a:ln>");
    return S_OK;
  }
  job.Emit(" cap=\"", CapName(Ask(*state_, &IGraphicState::GetLineCap)), R"(" cmpd="sng">)");
  // A path whose stroke stands in for its fill is drawn in the fill color.
  const auto getColor = strokeWithFill_ ? &IColorState::GetFillColor : &IColorState::GetStrokeColor;
  RETURN_IF_FAILED(
      WriteSolidFill(AskObject(colors, getColor), Ask(alphas, &IExtGState::GetStrokeAlpha)));
  // The schema wants the dashes after the line's fill and before the join.
  WriteDashes();
  WriteJoin();
  job.Emit("</a:ln>");
  return S_OK;
}

// The item's alpha is multiplied by the freeform's opacity: 0.5 times 0.5 is written as 25000. A
// missing color is a failure, not a transparent fill.
HRESULT Freeform::WriteSolidFill(const ComPtr<IHostColor>& color, double alpha) {
  if (!color) return E_FAIL;
  page_.job.Emit("<a:solidFill><a:srgbClr val=\"",
                 ColorRefToHex(Ask(*color, &IHostColor::GetColorRef)), "\"><a:alpha val=\"",
                 Truncate(std::clamp(alpha * opacity_, 0.0, 1.0) * kWhole),
                 "\"/></a:srgbClr></a:solidFill>");
  return S_OK;
}

void Freeform::WriteDashes() {
  const uint32_t count = Ask(*state_, &IGraphicState::GetDashCount);
  // Without dashes no element is written and the line stays solid.
  if (count == 0) return;
  Vector<double> dashes(count);
  Answered(state_->GetDashArray(count, dashes.data()));
  // A single entry serves as both dash and gap, as in PDF.
  if (count == 1) dashes.push_back(dashes.front());

  // Dashes are measured in line widths.
  const double pageScale = std::hypot(frame_.combined.c, frame_.combined.d);
  // A line width of 0 would divide by zero, so 1 takes its place. A dash of 3 at a page scale of 2
  // and a width of 2 is three line widths, written as 300000.
  const double width = frame_.lineWidth != 0 ? frame_.lineWidth : 1;
  const auto length = [&](double dash) {
    return Truncate(std::abs(dash * pageScale / width) * kWhole);
  };
  page_.job.Emit("<a:custDash>");
  for (size_t i = 0; i + 1 < dashes.size(); i += 2) {
    // A gap of 0 takes the length of its dash.
    const double gap = dashes[i + 1] != 0 ? dashes[i + 1] : dashes[i];
    page_.job.Emit("<a:ds d=\"", length(dashes[i]), "\" sp=\"", length(gap), "\"/>");
  }
  page_.job.Emit("</a:custDash>");
}

void Freeform::WriteJoin() {
  Job& job = page_.job;
  switch (Ask(*state_, &IGraphicState::GetLineJoin)) {
    case LineJoin::Miter:
      job.Emit("<a:miter lim=\"",
               Truncate(std::abs(Ask(*state_, &IGraphicState::GetMiterLimit)) * kEmuPerPoint),
               "\"/>");
      break;
    case LineJoin::Round: job.Emit("<a:round/>"); break;
    case LineJoin::Bevel: job.Emit("<a:bevel/>"); break;
  }
}

}  // namespace foliant
