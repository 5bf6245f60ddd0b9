/*
 * Finds the highlight or link area that lies over a character or an object. Characters become
 * quads through their line's matrix and object boxes through the inverse of the page matrix, so
 * that both meet the areas in user space. Highlights go by the share covered, and the first match
 * in the list wins; links need every corner inside, and the last region wins. Link lookups also
 * bring the page's area index up to date, which is why they take the page as mutable.
 */
#include "analysis/hit_test.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <optional>

namespace foliant {
namespace {

/// Areas are drawn tightly around text, so a character's box is taken this much smaller.
constexpr float kCharInset = 1;
constexpr double kHighlightAngleTolerance = 3 * std::numbers::pi / 180;
constexpr double kHighlightedShare = 0.55;

// The inset applies before the matrix, so it scales with the line. It can cross the edges of a
// very narrow glyph, hence the normalizing.
Quad CharQuad(const TextState& state, const GlyphInfo& glyph, const Matrix& lineMatrix) {
  const RectF box{glyph.x, state.rise + state.descent, glyph.x + glyph.width,
                  state.rise + state.ascent};
  return lineMatrix.MapQuad(Quad::FromRect(box.Inflated(-kCharInset, -kCharInset).Normalized()));
}

// The angle of the edge from p0 to p1, in radians.
double Direction(const Quad& quad) {
  return std::atan2(quad.p1.y - quad.p0.y, quad.p1.x - quad.p0.x);
}

bool Highlights(const Quad& area, const Quad& character) {
  if (!area.Bounds().Touches(character.Bounds())) return false;
  const double direction = Direction(character);
  // The remainder folds the difference into half a turn either way: 179 and -179 degrees differ by
  // 358, which becomes -2 and passes.
  const double turn = std::remainder(Direction(area) - direction, 2 * std::numbers::pi);
  if (std::abs(turn) > kHighlightAngleTolerance) return false;

  // Turns both quads so that the character lies level; its bounds then fit it closely, and widths
  // and heights can be compared directly.
  const Matrix level = Matrix::Rotation(-direction);
  const RectF charBox = level.MapQuad(character).Bounds();
  const RectF shared = level.MapQuad(area).Bounds().Intersection(charBox);
  // Written so that a character without width counts by its height alone.
  const auto share = [](float part, float whole) { return whole > 0 ? part / whole : 1; };
  // The signs are tested first because two negative shares would multiply to a positive one.
  // Covering 0.8 of the width and 0.7 of the height gives 0.56 and counts; 0.9 and 0.6 give 0.54
  // and do not.
  return shared.Width() >= 0 && shared.Height() >= 0 &&
         share(shared.Width(), charBox.Width()) * share(shared.Height(), charBox.Height()) >
             kHighlightedShare;
}

// One area must hold all four corners; a quad that straddles two areas of the same region is not
// held. A region without areas holds everything.
bool Holds(const LinkRegion& region, const Quad& quad) {
  return region.quads.IsEmpty() || std::ranges::any_of(region.quads, [&](const Quad& area) {
           return std::ranges::all_of(
               std::array{quad.p0, quad.p1, quad.p2, quad.p3},
               [&](PointF corner) { return QuadContainsPoint(area, corner); });
         });
}

std::optional<uint32_t> LastRegionHolding(PageState& page, const Quad& quad) {
  const auto holds = [&](uint32_t region) { return Holds(page.linkRegions[region], quad); };
  page.linkAreas.Update(page.linkRegions);
  // Regions not yet indexed come later in the list than all indexed ones, so they are tried first,
  // from the end, and the first hit is the last region. With 12 regions and 8 indexed, this tries
  // 11 down to 8.
  for (uint32_t region = page.linkRegions.Count(); region-- > page.linkAreas.IndexedCount();) {
    if (holds(region)) return region;
  }
  return page.linkAreas.LastHolding(quad.Bounds(), holds);
}

Quad UserQuad(const PageState& page, const RectF& box) {
  return page.ToPageSpace().Invert().MapQuad(Quad::FromRect(box.Normalized()));
}

}  // namespace

const HighlightQuad* FindHighlightForCharBox(const PageState& page, const TextState& state,
                                             const GlyphInfo& glyph, const Matrix& lineMatrix) {
  if (page.highlightQuads.empty()) return nullptr;
  const Quad character = CharQuad(state, glyph, lineMatrix);
  if (character.IsPoint()) return nullptr;
  for (const HighlightQuad& highlight : page.highlightQuads) {
    if (Highlights(highlight.quad, character)) return &highlight;
  }
  return nullptr;
}

LinkIndex FindLinkForCharBox(PageState& page, const TextState& state, const GlyphInfo& glyph,
                             const Matrix& lineMatrix) {
  return page.linkRegions.IsEmpty() ? kNoLink
                                    : FindLinkForQuad(page, CharQuad(state, glyph, lineMatrix));
}

LinkIndex FindLinkForQuad(PageState& page, const Quad& quad) {
  if (quad.IsPoint()) return kNoLink;
  const std::optional<uint32_t> region = LastRegionHolding(page, quad);
  // Registers the link with the job, so a call has an effect beyond its answer.
  return region ? page.job.RegisterLinkUri(page.linkRegions[*region].url) : kNoLink;
}

LinkIndex FindLinkForRect(PageState& page, const RectF& box) {
  if (page.linkRegions.IsEmpty() || box.Normalized().IsEmpty()) return kNoLink;
  return FindLinkForQuad(page, UserQuad(page, box));
}

// The same test as FindLinkForRect, but nothing is registered with the job.
bool LiesInLinkRegion(PageState& page, const RectF& box) {
  if (page.linkRegions.IsEmpty() || box.Normalized().IsEmpty()) return false;
  const Quad quad = UserQuad(page, box);
  return !quad.IsPoint() && LastRegionHolding(page, quad);
}

}  // namespace foliant
