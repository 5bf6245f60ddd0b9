/*
 * Cuts a finished recording down to an area made of quads. Text loses the glyphs whose centres lie
 * outside, and an item that no single quad covers gets a further clip. Forms are cut through their
 * own items, and the bounds are narrowed along the way.
 */
#include "standalone/pdf/page_area.h"

#include <algorithm>

#include "standalone/pdf/engine_geometry.h"

namespace foliant::standalone {
namespace {

/// The height of a glyph's centre above its baseline, in ems.
constexpr double kGlyphCentreHeight = 0.3;

// Testing the corners is enough for a convex quad, which holds everything between them.
bool Covers(const Quad& quad, const RectD& box) {
  const Quad corners = Quad::FromRect(box.As<float>());
  const auto inside = [&](PointF corner) { return QuadContainsPoint(quad, corner); };
  return inside(corners.p0) && inside(corners.p1) && inside(corners.p2) && inside(corners.p3);
}

bool IsInside(const InputGlyph& glyph, std::span<const Quad> area) {
  // An advance of 0.5 em gives the point (0.25, 0.3) in glyph space, which the matrix takes to the
  // page.
  const PointF centre = glyph.matrix.Map(PointD{glyph.advance / 2, kGlyphCentreHeight}).As<float>();
  return std::ranges::any_of(area,
                             [&](const Quad& quad) { return QuadContainsPoint(quad, centre); });
}

// `quads` must not be empty. The former clip becomes the next one out, so a depth of 2 grows to 3,
// and an unclipped item starts at 1.
void ClipTo(std::span<const Quad> quads, Item& item, Recording& recording) {
  RectF box = quads.front().Bounds();
  for (const Quad& quad : quads) box = box.Union(quad.Bounds());
  item.bounds = item.bounds.Intersection(box.As<double>());

  Item shape{.bounds = item.bounds, .clip = item.clip, .path = PathOfQuads(quads)};
  shape.calls.emplace_back([path = shape.path](fz_device* device) {
    Call(fz_clip_path, device, path.Get(), 0, fz_identity, fz_infinite_rect);
  });
  recording.clips.push_back({std::move(shape), item.clip ? item.clip->depth + 1 : 1});
  // Items keep this pointer, so `clips` must not move its elements when it grows.
  item.clip = &recording.clips.back();
}

/// False when nothing is left of the item.
bool Restrict(Item& item, std::span<const Quad> area, Recording& recording) {
  if (item.form) {
    item.bounds = item.bounds.Intersection(item.form->bounds);
    // Zero width or height is kept, as a straight line can have it; a negative one means no
    // overlap.
    return !item.form->items.empty() && item.bounds.Width() >= 0 && item.bounds.Height() >= 0;
  }
  if (item.kind == ItemKind::Text) {
    std::erase_if(item.glyphs,
                  [&](const RecordedGlyph& glyph) { return !IsInside(glyph.input, area); });
    if (item.glyphs.empty()) return false;
  }
  std::vector<Quad> touched;
  for (const Quad& quad : area) {
    // One quad holds the whole item, so no clip is needed, whatever was collected in `touched`.
    if (Covers(quad, item.bounds)) return true;
    if (quad.Bounds().As<double>().Overlaps(item.bounds)) touched.push_back(quad);
  }
  if (touched.empty()) return false;
  ClipTo(touched, item, recording);
  return true;
}

}  // namespace

void RestrictToArea(Recording& recording, std::span<const Quad> area) {
  // A form comes after the content that shows it, and is done before it.
  for (auto content = recording.contents.rbegin(); content != recording.contents.rend();
       ++content) {
    std::vector<Item> kept;
    for (Item& item : content->items) {
      if (!Restrict(item, area, recording)) continue;
      // Starts afresh with the first kept item. Content that loses all its items keeps its old
      // bounds, which is why Restrict checks a form for items too.
      content->bounds = kept.empty() ? item.bounds : content->bounds.Union(item.bounds);
      kept.push_back(std::move(item));
    }
    content->items = std::move(kept);
  }
}

}  // namespace foliant::standalone
