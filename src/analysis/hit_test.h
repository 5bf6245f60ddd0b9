#pragma once

// Links and highlights lie over the page as areas, in user space; the output attaches them to the
// characters and objects beneath.

#include "analysis/page_state.h"

namespace foliant {

/// The highlight that covers most of a character and runs in its direction, or null.
const HighlightQuad* FindHighlightForCharBox(const PageState& page, const TextState& state,
                                             const GlyphInfo& glyph, const Matrix& lineMatrix);

/// The link of the last region that holds all of the character or area, registered with the job.
LinkIndex FindLinkForCharBox(PageState& page, const TextState& state, const GlyphInfo& glyph,
                             const Matrix& lineMatrix);
LinkIndex FindLinkForQuad(PageState& page, const Quad& quad);

/// As FindLinkForQuad, for an object's box in page space.
LinkIndex FindLinkForRect(PageState& page, const RectF& box);
inline LinkIndex FindLinkForBox(PageState& page, const RectD& box) {
  return FindLinkForRect(page, box.As<float>());
}

/// Whether a link region holds all of an object's box in page space, so that the object takes its
/// link.
bool LiesInLinkRegion(PageState& page, const RectF& box);

/// `link` for an object that has one of its own, else the link that its box lies in.
inline LinkIndex OwnOrFoundLink(PageState& page, LinkIndex link, const RectF& box) {
  return link != kNoLink ? link : FindLinkForRect(page, box);
}

}  // namespace foliant
