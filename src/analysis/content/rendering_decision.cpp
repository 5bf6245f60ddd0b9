/*
 * Judges from the host's answers whether a content item can be taken over as it is or has to be
 * rendered into a picture. `NeedsRendering` gathers the reasons, the last being the clip:
 * `IsClipHarmless` maps what the item paints to page space, and each clip element maps those
 * corners back into its own space and tests them against its rectangle. `ImageStaysAsItIs` adds
 * what matters to images alone.
 */
#include "analysis/content/rendering_decision.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/path_crossings.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// How far an item may reach past the visible box, or past a clip, and still count as whole.
constexpr float kOverhang = 1;
constexpr double kClipSlack = 0.5;

using Corners = std::array<PointD, 4>;
using Size = std::pair<uint32_t, uint32_t>;

Size DimensionsOf(IImage& image) {
  Size size;
  Answered(image.GetDimensions(&size.first, &size.second));
  return size;
}

bool HasSoftMask(IExtGState& state) {
  const ComPtr<ISoftMask> mask = AskObject(state, &IExtGState::GetSoftMask);
  return mask && !Ask(*mask, &ISoftMask::IsNone, kHostTrue);
}

bool Blends(IExtGState& state) {
  BlendMode mode = BlendMode::Normal;
  // A mode that the host cannot tell counts as blending.
  return !Answered(state.GetBlendMode(&mode)) ||
         (mode != BlendMode::Normal && mode != BlendMode::Unset);
}

bool IsPattern(const ComPtr<IHostColor>& color) {
  return color && Ask(*color, &IHostColor::GetKind) == ColorKind::Pattern;
}

bool PaintsWithPattern(IContentItem& item) {
  const ComPtr<IColorState> colors = AskObject(item, &IContentItem::GetColorState);
  return colors && (IsPattern(AskObject(*colors, &IColorState::GetFillColor)) ||
                    IsPattern(AskObject(*colors, &IColorState::GetStrokeColor)));
}

Corners MapCorners(const RectD& box, const Matrix& matrix) {
  return {matrix.Map(PointD{box.left, box.top}), matrix.Map(PointD{box.right, box.top}),
          matrix.Map(PointD{box.right, box.bottom}), matrix.Map(PointD{box.left, box.bottom})};
}

/// The corners of what the item may paint, in page space.
Corners PaintedCorners(IContentItem& item, IGraphicState& state, const Matrix& matrix) {
  // Outlines and the unit square of an image are in the item's own space and need its matrix
  // first; the bounds used for other kinds are in the content's space already.
  const Matrix ownToPage = Ask(item, &IContentItem::GetObjectMatrix).Concat(matrix);
  switch (Ask(item, &IContentItem::GetType)) {
    case ItemKind::Path: {
      const bool stroked = (Ask(item, &IContentItem::GetPaintFlags) & paint::kStroked) != 0;
      const double width = stroked ? Ask(state, &IGraphicState::GetLineWidth) : 0;
      // A stroke reaches half its width past a straight edge; the whole width is allowed for, so a
      // line of 4 grows the box by 4 on each side.
      return MapCorners(PathBounds(item).Inflated(width, width), ownToPage);
    }
    case ItemKind::Image:
    case ItemKind::InlineImage: return MapCorners({0, 0, 1, 1}, ownToPage);
    default: return MapCorners(Ask(item, &IContentItem::GetBounds), matrix);
  }
}

Corners WithoutOverhang(Corners corners) {
  const RectD box = RectD::Around(corners[0], corners[1], corners[2], corners[3]);
  constexpr double kLoss = 2 * kOverhang;
  // A box 100 wide shrinks by the factor 0.98, so a corner 50 from the centre moves to 49. At a
  // width or height of 2 or less the factor would be zero or negative and collapse or flip the
  // box.
  if (box.Width() <= kLoss || box.Height() <= kLoss) return corners;
  for (PointD& corner : corners) {
    const PointD arm = corner - box.Centre();
    corner = box.Centre() +
             PointD{arm.x * (1 - kLoss / box.Width()), arm.y * (1 - kLoss / box.Height())};
  }
  return corners;
}

bool IsBetween(double value, double low, double high) {
  // Against 0 and 10, -0.0004 rounds to 0 and is inside, while 9.9996 rounds to 10 and is outside,
  // as the upper end is excluded.
  const auto thousandths = [](double v) { return std::floor(v * 1000 + 0.5); };
  return thousandths(low) <= thousandths(value) && thousandths(value) < thousandths(high);
}

bool ElementHolds(IContentItem& element, const Corners& corners, const Matrix& matrix) {
  if (Ask(element, &IContentItem::GetType) != ItemKind::Path) return false;
  const std::optional<RectD> rectangle = ClipElementRectangle(element);
  if (!rectangle) return false;

  // Four corners are enough: the mapped outline is a parallelogram, and a rectangle that holds its
  // corners holds all of it.
  const RectD area = rectangle->Inflated(kClipSlack, kClipSlack);
  const Matrix toElement = Ask(element, &IContentItem::GetObjectMatrix).Concat(matrix).Invert();
  return std::ranges::all_of(corners, [&](PointD corner) {
    const PointD point = toElement.Map(corner);
    return IsBetween(point.x, area.left, area.right) && IsBetween(point.y, area.top, area.bottom);
  });
}

bool ClipHolds(IClip& clip, const Corners& corners, const Matrix& matrix) {
  ComPtr<IItemList> elements;
  // A clip whose elements cannot be listed counts as cutting; one without elements holds
  // everything.
  if (!Answered(clip.GetElements(elements.Put()))) return false;
  const uint32_t count = elements ? Ask(*elements, &IItemList::GetCount) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    ComPtr<IContentItem> element;
    if (!Answered(elements->GetItem(i, element.Put())) || !element) continue;
    if (!ElementHolds(*element, corners, matrix)) return false;
  }
  return true;
}

/// Without the closes at its end, one move before them, and the close before that.
std::span<const PathOp> Outline(std::span<const PathOp> ops) {
  const auto dropLast = [&ops](PathOp op) {
    const bool found = !ops.empty() && ops.back() == op;
    if (found) ops = ops.first(ops.size() - 1);
    return found;
  };
  while (dropLast(PathOp::Close)) {
  }
  // A last move starts an outline with nothing in it. The coordinates need no trimming, since only
  // those at the end lose their operation.
  if (dropLast(PathOp::MoveTo)) dropLast(PathOp::Close);
  return ops;
}

bool IsUprightRectangle(const Corners& p) {
  return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
         (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

}  // namespace

bool NeedsRendering(IContentItem& item, const Matrix& matrix, const RectF& visible) {
  const ComPtr<IExtGState> state = AskObject(item, &IContentItem::GetExtGState);
  if (!state) return false;
  const RectF box = Ask(item, &IContentItem::GetBounds).As<float>().Normalized();
  return HasSoftMask(*state) || Blends(*state) ||
         !visible.Inflated(kOverhang, kOverhang).Contains(box) || PaintsWithPattern(item) ||
         !IsClipHarmless(item, matrix);
}

bool MixesWithBackdrop(IContentItem& item) {
  const ComPtr<IExtGState> state = AskObject(item, &IContentItem::GetExtGState);
  return state && (HasSoftMask(*state) || Blends(*state));
}

bool ImageStaysAsItIs(IContentItem& item, const Matrix& matrix, const RectF& visible) {
  const ComPtr<IImage> image = AskObject(item, &IContentItem::GetImage);
  if (!image || (Ask(*image, &IImage::GetFlags) & IImage::kStencil) != 0) return false;
  if (NeedsRendering(item, matrix, visible)) return false;
  const ComPtr<IImage> mask = AskObject(*image, &IImage::GetMask);
  // A mask of another size, such as 400 by 200 over an image of 200 by 100, rules the image out.
  return !mask || DimensionsOf(*mask) == DimensionsOf(*image);
}

bool IsClipHarmless(IContentItem& item, const Matrix& matrix) {
  const ComPtr<IGraphicState> state = AskObject(item, &IContentItem::GetGraphicState);
  ComPtr<IClip> clip = state ? AskObject(*state, &IGraphicState::GetClip) : nullptr;
  if (!clip) return true;

  const Corners corners = WithoutOverhang(PaintedCorners(item, *state, matrix));
  // Clips form a chain and apply together, so one that cuts the corners is enough.
  for (; clip; clip = AskObject(*clip, &IClip::GetNext)) {
    if (!ClipHolds(*clip, corners, matrix)) return false;
  }
  return true;
}

std::optional<RectD> ClipElementRectangle(IContentItem& element) {
  Path path;
  if (!Answered(ReadPath(element, path)) || !PathView(path).IsComplete()) return std::nullopt;
  const auto ops = Outline(path.ops);
  const PathCommand points{.coordinates = path.coordinates};
  if (ops.size() == 1 && ops[0] == PathOp::Rect) {
    // The operation holds a corner and then a size: 10 20 30 40 spans (10, 20) to (40, 60).
    return RectD::Around(points.PointAt(0), points.PointAt(0) + points.PointAt(1));
  }

  // One move and three lines leave the last edge implied; with a fourth line, that line must end
  // exactly at the start. As no other operations are let in, operation n owns point n.
  const bool isPolygon = (ops.size() == 4 || ops.size() == 5) && ops[0] == PathOp::MoveTo &&
                         std::ranges::count(ops, PathOp::LineTo) == std::ssize(ops) - 1;
  if (!isPolygon || (ops.size() == 5 && points.PointAt(4) != points.PointAt(0)))
    return std::nullopt;
  const Corners corners{points.PointAt(0), points.PointAt(1), points.PointAt(2), points.PointAt(3)};
  if (!IsUprightRectangle(corners)) return std::nullopt;
  return RectD::Around(corners[0], corners[2]);
}

bool IsSimplePath(IContentItem& path) {
  Path outline;
  // An outline that cannot be read does not count as simple.
  return Answered(ReadPath(path, outline)) && !PathSelfIntersects(outline);
}

RectD PathBounds(IContentItem& path) {
  Path outline;
  // The inner call is the overload for an outline already read. Without one the result is a zero
  // rectangle.
  return Answered(ReadPath(path, outline)) ? PathBounds(outline) : RectD{};
}

}  // namespace foliant
