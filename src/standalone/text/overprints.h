#pragma once

// Glyphs that are painted over one another and make one character. Both keep the painting order.

#include <functional>
#include <span>

#include "standalone/text/layers.h"

namespace foliant::standalone {

/// Whether a copy of a glyph of `size`, painted alike `dx` and `dy` away from it, makes it look
/// bold: it lies aside, and not so far as a shadow. All three in one space.
bool DrawsBold(double dx, double dy, double size);
bool PaintedAlike(const InputPaint& a, const InputPaint& b);

/// Of a glyph that is painted again at nearly the same place, for a fake bold, an outline or a
/// shadow, one stays, with the paint of the uppermost. It is `overprinted` and bold where its
/// copies, painted alike, show a fake bold.
void RemoveDoubles(std::vector<Glyph>& glyphs, std::span<const InputItem> items);

/// Told of each accent that becomes part of a letter, after the letter's text has taken it.
using AccentAttached = std::function<void(const Glyph& letter, const Glyph& accent)>;

/// An accent becomes part of the letter under it, painted just before or after it.
void AttachAccents(std::vector<Glyph>& glyphs, const AccentAttached& attached = {});

}  // namespace foliant::standalone
