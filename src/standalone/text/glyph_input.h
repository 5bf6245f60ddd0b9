#pragma once

// What a PDF engine hands over to have a page's text grouped: plain records, in painting order.
// "Target space" is the space in which the page text is wanted: user space for a page.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "host/interface.h"

namespace foliant::standalone {

/// The item indices that lead from the content down through forms to one item.
using IndexPath = std::vector<uint32_t>;

/// Lengths are in ems.
struct InputFont {
  ResourceId id = kNoResource;
  float ascent = 0.9F;    ///< Nonsense, such as zero, is replaced.
  float descent = -0.2F;  ///< Negative below the baseline.
  bool bold = false;      ///< Only helps to tell a heading from the text under it.
};

struct InputColor {
  ColorRef rgb = 0;
  float opacity = 1;
};

/// Text that is neither filled nor stroked is invisible, as the text layer of a scan is.
struct InputPaint {
  bool filled = true;
  bool stroked = false;
  InputColor fill;
  InputColor stroke;
  float lineWidth = 0;  ///< In target space.
};

/// One text item of the content.
struct InputItem {
  IndexPath path;
  InputPaint paint;
};

struct InputGlyph {
  /// What the glyph stands for: several characters for a ligature or for the first glyph under an
  /// ActualText, and none for the further glyphs under it, which only lengthen the one before.
  /// U+FFFD when it is not known.
  std::u32string text;
  /// From the glyph's space, whose em is 1 and whose origin is the left end of its baseline, to
  /// target space. That holds in vertical writing too.
  Matrix matrix;
  /// The glyph's own width in the PDF, in ems, without character and word spacing.
  float advance = 0;
  /// What the output font will advance by for the whole of `text`, in ems; 0 for `advance`.
  float outputAdvance = 0;
  uint32_t font = 0;  ///< Index into GlyphInput::fonts.
  uint32_t item = 0;  ///< Index into GlyphInput::items.
  /// Written from top to bottom by the font: it stands upright in a vertical line.
  bool vertical = false;
  /// In vertical writing, in ems: how far above its origin the glyph's room begins, and how far
  /// down from there the next glyph's begins.
  float verticalTop = 0.88F;
  float verticalAdvance = 1;
  /// Painted again a hair aside, by a copy that is drawn only, or stroked around by a pen a hair
  /// wide, which makes it look bold.
  bool overprinted = false;
};

/// A straight painted line: a stroked segment, a side of a stroked or filled rectangle, or the
/// middle line of a thin filled one. All of them part text into cells; one that is the whole of its
/// item may be an underline or a strike.
struct InputRule {
  PointD from;  ///< In target space.
  PointD to;
  float thickness = 0;  ///< In target space; 0 for the side of a filled area.
  ColorRef color = 0;
  /// The path item, when it paints nothing but this line; else empty.
  IndexPath path;
};

struct GlyphInput {
  std::vector<InputFont> fonts;
  std::vector<InputItem> items;
  std::vector<InputGlyph> glyphs;
  std::vector<InputRule> rules;
  /// From target space to the upright page: the page matrix. It decides the reading order.
  Matrix toUpright;
  /// The page box in target space; glyphs outside it are left out. An empty box leaves out none.
  RectD visible;
  /// What the output font advances by for a space, in ems. Asked once a font, and only while the
  /// text is being grouped. Without it, or for an answer of 0, a quarter of the em is assumed.
  std::function<float(ResourceId font)> spaceWidth;
  /// The font that shows the text of `font` bold, for glyphs that are painted twice a hair apart.
  /// Without it, such glyphs keep their font.
  std::function<ResourceId(ResourceId font)> emboldened;
};

}  // namespace foliant::standalone
