/*
 * Works out the sizes, extents and spacings of output runs from the host's glyphs and text states.
 * One walk over a character range fetches the text state behind each glyph and stops at the first
 * failure; the style summary and the glyph extent are both built on it, and the measure of several
 * lines starts from that extent. Font facts come from the page's font cache, and the lookup is
 * skipped while the font stays the same. Spacing is decided per character from the host's widths
 * and positions, and font fitting asks the host to measure text.
 */
#include "analysis/run_metrics.h"

#include <algorithm>

namespace foliant {
namespace {

constexpr float kEmUnits = 1000;
/// The gap between lines of a font that states none, as a share of its height.
constexpr float kDefaultLineGap = 0.2F;

/// In points: by how much a character may be too wide, or too narrow, before spacing makes up for
/// it.
constexpr float kSqueezeTolerance = 0.1F;
constexpr float kStretchTolerance = 1;
/// A gap of this many widths of the next character is a tab. A sheet has no tabs.
constexpr float kTabGapWidths = 3.5F;
constexpr float kSheetTabGapWidths = 100000;

constexpr int32_t kMinFittedHalfPoints = 2;

// Both arguments are masks. Without a bit of `single` there is no line, whatever else is set, and
// a line is double only when every bit of `twice` is present.
RunLine LineOf(uint32_t styleFlags, uint32_t single, uint32_t twice) {
  if ((styleFlags & single) == 0) return RunLine::None;
  return (styleFlags & twice) == twice ? RunLine::Double : RunLine::Single;
}

/// Calls `visit` with the index and the text state of each character of a range.
template <typename Visit>
HRESULT ForEachTextState(IPageText& text, uint32_t first, uint32_t count, Visit visit) {
  for (uint32_t i = 0; i < count; ++i) {
    GlyphInfo glyph;
    TextState state;
    RETURN_IF_FAILED(text.GetGlyph(first + i, &glyph));
    RETURN_IF_FAILED(text.GetTextState(glyph.textStateIndex, &state));
    RETURN_IF_FAILED(visit(first + i, state));
  }
  return S_OK;
}

// The descent is negative below the baseline. With ascent 800, descent -200, no stated gap and
// size 10, the points are 8 and -2 and the gap is a fifth of 10, which gives an ascent of 10, a
// descent of -2 and a face height of 10.
GlyphExtent ExtentOf(const FontMetrics& metrics, float size) {
  const auto points = [size](int32_t units) { return static_cast<float>(units) / kEmUnits * size; };
  const float ascent = points(metrics.ascent);
  const float descent = points(metrics.descent);
  const float gap =
      metrics.lineGap != 0 ? points(metrics.lineGap) : (ascent - descent) * kDefaultLineGap;
  // A reader that sets a line lower than its face's ascent and descent cuts the face's spare room
  // first: its letters need no more than the em.
  return {ascent + gap, descent, std::min(ascent - descent, size)};
}

}  // namespace

RunDecoration CharStyleToRunFlags(uint32_t styleFlags) {
  return {LineOf(styleFlags, text_style::kUnderline, text_style::kDoubleUnderline),
          LineOf(styleFlags, text_style::kStrike, text_style::kDoubleStrike)};
}

// At a page scale of 1, 12 points give 24 in a document and 12 in a sheet. A slide ignores the
// page scale and divides raised or lowered text by the script scale, so 8 points become 1212.
int32_t RunSize(const Page& page, const TextState& state) {
  const float scaled = state.size * static_cast<float>(page.units.pageMatrix.a);
  const bool isScript =
      (state.styleFlags & (text_style::kSubscript | text_style::kSuperscript)) != 0;
  switch (page.job.outputKind) {
    case OutputKind::Docx: return Round(scaled * 2);
    case OutputKind::Pptx:
      return Truncate((isScript ? state.size / kScriptScale : state.size) * 100);
    case OutputKind::Xlsx: return Round(scaled);
  }
  return 1;
}

HRESULT GetRangeRunStyle(PageState& page, IPageText& text, const HostLineInfo& line,
                         RunStyle& style) {
  style = {};
  ResourceId lastFont = kNoResource;
  return ForEachTextState(text, line.firstChar, line.charCount,
                          [&](uint32_t index, const TextState& state) {
                            // Extent and size take in unselected characters too; only the font
                            // checks below are limited to the selection. As the maxima start from
                            // the defaults, `top` is never below 0 nor `size` below 1.
                            style.top = std::max(style.top, state.ascent);
                            style.bottom = std::min(style.bottom, state.descent);
                            style.size = std::max(style.size, RunSize(page, state));
                            if (state.fontId == lastFont || !page.selection.IsCharSelected(index))
                              return S_OK;

                            // Remembered only for selected characters, so an unselected one cannot
                            // hide its font from a selected one that follows.
                            lastFont = state.fontId;
                            FontRec* font = nullptr;
                            RETURN_IF_FAILED(page.fontCache.GetFontRec(state.fontId, font));
                            style.allEmbeddable &= font->embeddable;
                            style.allHaveFamily &= !font->family.empty();
                            return S_OK;
                          });
}

HRESULT GetLineRunStyle(PageState& page, IPageText& text, uint32_t lineIndex, RunStyle& style) {
  uint32_t lineCount = 0;
  RETURN_IF_FAILED(text.GetLineCounts(&lineCount));
  if (lineIndex >= lineCount) return E_INVALIDARG;
  HostLineInfo line;
  RETURN_IF_FAILED(text.GetLine(lineIndex, &line));
  return GetRangeRunStyle(page, text, line, style);
}

HRESULT GetGlyphRangeExtent(PageState& page, IPageText& text, uint32_t first, uint32_t count,
                            GlyphExtent& extent) {
  extent = {};
  uint32_t glyphCount = 0;
  RETURN_IF_FAILED(text.GetGlyphCount(&glyphCount));
  // Subtracting, rather than adding `first` and `count`, keeps the check from wrapping around.
  // With 10 glyphs, first 8 and count 3 fail because 3 exceeds 2.
  if (first >= glyphCount || count > glyphCount - first) return E_INVALIDARG;

  std::pair<ResourceId, float> last{kNoResource, 0};
  return ForEachTextState(text, first, count, [&](uint32_t index, const TextState& state) {
    if (last == std::pair(state.fontId, state.size)) return S_OK;
    last = {state.fontId, state.size};
    FontRec* font = nullptr;
    RETURN_IF_FAILED(page.fontCache.GetFontRec(state.fontId, font));
    const GlyphExtent own = ExtentOf(font->metrics, state.size);
    // The first glyph replaces the zeros instead of being compared with them, since the zeros are
    // not a measurement.
    extent = index == first ? own
                            : GlyphExtent{std::max(extent.ascent, own.ascent),
                                          std::min(extent.descent, own.descent),
                                          std::max(extent.faceHeight, own.faceHeight)};
    return S_OK;
  });
}

HRESULT MeasureCharRange(PageState& page, IPageText& text, uint32_t firstLine, uint32_t lineCount,
                         RangeMeasure& measure) {
  HostLineInfo line;
  RETURN_IF_FAILED(text.GetLine(firstLine, &line));
  measure = {line.lineBox.As<double>(), line.lineBox.Height()};
  // An empty line has no glyphs to measure and keeps the host's box; its first character may even
  // lie past the last glyph, which the extent would reject.
  if (line.charCount > 0) {
    GlyphExtent extent;
    RETURN_IF_FAILED(GetGlyphRangeExtent(page, text, line.firstChar, line.charCount, extent));
    // In line space y grows upwards, so `bottom` is the upper edge of the normalised box.
    measure.box.bottom = extent.ascent;
  }

  // Taken before the loop, which overwrites `line`.
  const Matrix toFirstLine = line.matrix.Invert();
  for (uint32_t i = 1; i < lineCount; ++i) {
    RETURN_IF_FAILED(text.GetLine(firstLine + i, &line));
    const RectF box = line.matrix.Concat(toFirstLine).MapBounds(line.lineBox);
    measure.box = measure.box.Union(box.As<double>());
    // The shift between a line's own top and its top in first-line space, shared over the steps so
    // far. The last line decides: a third line shifted by 28 points gives a pitch of 14.
    measure.linePitch = std::abs(box.top - line.lineBox.top) / static_cast<float>(i);
  }
  return S_OK;
}

CharSpacing ComputeLineSpacing(IPageText& text, uint32_t index, int32_t basePosition,
                               OutputKind kind) {
  GlyphInfo glyph;
  if (Failed(text.GetGlyph(index, &glyph))) return {};
  const bool onSlide = kind == OutputKind::Pptx;
  // Twips are twentieths of a point, so five times as many are hundredths: 1.5 points give 30 in a
  // document and 150 on a slide.
  const auto toSpacing = [onSlide](double points) { return ToTwips(points * (onSlide ? 5 : 1)); };

  // A slide cannot condense text, so spacing takes up what the characters are too wide.
  int32_t condensed = 0;
  TextState state;
  if (onSlide && Succeeded(text.GetTextState(glyph.textStateIndex, &state)) &&
      state.horizontalScale < 99) {
    // Negative: a glyph 8 points wide at a scale of 80 would be 10 at full width, so 2 points are
    // taken back.
    condensed = toSpacing(glyph.width - glyph.width * 100 / state.horizontalScale);
  }

  const float extra = glyph.advance - glyph.width;
  if (extra < -kSqueezeTolerance) return {.spacing = condensed + toSpacing(extra)};

  GlyphInfo next;
  // The last character of a line has no gap to fill, so its extra advance is dropped.
  const bool isStretched = extra > kStretchTolerance &&
                           Succeeded(text.GetGlyph(index + 1, &next)) &&
                           next.hostLine == glyph.hostLine;
  if (!isStretched) return {.spacing = condensed};

  if (!IsTabGap(glyph, next, kind)) return {.spacing = toSpacing(extra)};
  // The tab starts where the advance ends; `basePosition` must already be in the output's unit.
  // Spacing stays 0, as the tab covers the gap.
  const double position =
      std::trunc(double{glyph.x + glyph.advance} * (onSlide ? kEmuPerPoint : kTwipsPerPoint));
  return {.tabPosition = std::max(0, Truncate(position + basePosition))};
}

bool IsTabGap(const GlyphInfo& left, const GlyphInfo& right, OutputKind kind) {
  const float tabGap =
      right.width * (kind == OutputKind::Xlsx ? kSheetTabGapWidths : kTabGapWidths);
  // One point of leeway: before a character 5 points wide the threshold is 17.5, so a gap of 16.5
  // already counts.
  return tabGap - (right.x - (left.x + left.width)) <= 1;
}

HRESULT FitFontSize(Job& job, const U16String& text, const RunFont& font, double width,
                    int32_t& halfPoints) {
  const U16String name(font.name);
  // The lower bound is accepted without being measured, so text that fits at no tried size still
  // ends here. A size already this small is left alone.
  int32_t fitting = std::min(halfPoints, kMinFittedHalfPoints);
  int32_t ceiling = halfPoints;
  // Most runs fit as they are, so the search starts at the top.
  for (int32_t size = ceiling; fitting < ceiling; size = ceiling - (ceiling - fitting) / 2) {
    double measured = 0;
    double height = 0;
    RETURN_IF_FAILED(job.contentServices->MeasureText(
        name.c_str(), size, ToHostBool(font.style.italic), ToHostBool(font.style.bold),
        text.c_str(), &measured, &height));
    if (measured <= width) {
      fitting = size;
    } else {
      // `size` rounds towards the ceiling and so lies above `fitting`; each pass therefore narrows
      // the range. If 24 is too wide, the ceiling becomes 23 and 13 is tried next.
      ceiling = size - 1;
    }
  }
  halfPoints = fitting;
  return S_OK;
}

}  // namespace foliant
