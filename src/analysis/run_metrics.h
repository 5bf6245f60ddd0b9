#pragma once

// The sizes, extents and spacings that runs of text are written with.

#include "analysis/page_state.h"

namespace foliant {

/// How a run is decorated.
enum class RunLine { None, Single, Double };

struct RunDecoration {
  RunLine underline = RunLine::None;
  RunLine strike = RunLine::None;

  friend bool operator==(const RunDecoration&, const RunDecoration&) = default;
};

RunDecoration CharStyleToRunFlags(uint32_t styleFlags);

/// How much smaller a presentation draws raised and lowered text.
inline constexpr float kScriptScale = 0.66F;

/// A font size in the format's unit: half-points in a document, hundredths of a point on a slide
/// (where raised and lowered text is given its full size), points in a sheet.
int32_t RunSize(const Page& page, const TextState& state);

/// The summary of a line's characters.
struct RunStyle {
  float top = 0;
  float bottom = 0;
  /// Whether that holds for the fonts of all selected characters.
  bool allEmbeddable = true;
  bool allHaveFamily = true;
  int32_t size = 1;  ///< The largest RunSize.
};

/// Both bring the fonts of the line's selected characters into the font cache.
HRESULT GetRangeRunStyle(PageState& page, IPageText& text, const HostLineInfo& line,
                         RunStyle& style);
HRESULT GetLineRunStyle(PageState& page, IPageText& text, uint32_t lineIndex, RunStyle& style);

/// In points from the baseline.
struct GlyphExtent {
  float ascent = 0;  ///< With the gap between lines.
  float descent = 0;
  /// From the ascent to the descent of the tallest of the faces that the reader draws the glyphs
  /// in, without a gap, and no more than the largest size: a line of exact height lower than this
  /// cuts its text.
  float faceHeight = 0;
};

HRESULT GetGlyphRangeExtent(PageState& page, IPageText& text, uint32_t first, uint32_t count,
                            GlyphExtent& extent);

struct RangeMeasure {
  /// Normalised, in the space of the first line; it reaches up to the ascent of that line's fonts.
  RectD box;
  /// From baseline to baseline; for a single line, its height.
  float linePitch = 0;
};

/// Measures one or more consecutive lines.
HRESULT MeasureCharRange(PageState& page, IPageText& text, uint32_t firstLine, uint32_t lineCount,
                         RangeMeasure& measure);

/// What follows a character. On a slide the units are EMU and hundredths of a point, else twips.
struct CharSpacing {
  /// Where the next character starts when the gap before it is wide enough for a tab, otherwise 0.
  int32_t tabPosition = 0;
  int32_t spacing = 0;
};

CharSpacing ComputeLineSpacing(IPageText& text, uint32_t index, int32_t basePosition,
                               OutputKind kind);

/// Whether the gap between two characters of a line, `left` before `right`, is wide enough for a
/// tab.
bool IsTabGap(const GlyphInfo& left, const GlyphInfo& right, OutputKind kind);

/// Lowers `halfPoints` until `text`, in a font that stands in for its own, is no wider than `width`
/// points. The caller takes the width of the run's tabs off that. After a failure the size is as it
/// was.
HRESULT FitFontSize(Job& job, const U16String& text, const RunFont& font, double width,
                    int32_t& halfPoints);

}  // namespace foliant
