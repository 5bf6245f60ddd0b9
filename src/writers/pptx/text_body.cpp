/*
 * Builds the text body of one paragraph's box, making a paragraph of its own out of each line so
 * that the breaks stay where the page has them. For each line it settles whether the text can stay
 * text, using the fonts' embedding and substitution, and hands the others to DeferredText. The
 * markup gathers in a string and is emitted at the end, when it is known whether any line was
 * kept. Indents and line distances are measured on the page, after all matrices.
 */
#include "writers/pptx/text_body.h"

#include <algorithm>
#include <optional>

#include "geometry/segment.h"
#include "graphics/pictures/text_pictures.h"
#include "writers/pptx/run_writer.h"
#include "writers/runs/line_runs.h"

namespace foliant {
namespace {

/// The most that a presentation accepts, in EMU and in hundredths of a point.
constexpr int32_t kMaxMargin = 51206400;
constexpr int32_t kMaxLineSpacing = 158400;

class TextBodyWriter {
 public:
  TextBodyWriter(const Slide& slide, const TextSource& source, const PlacedParagraph& paragraph)
      : slide_(slide), page_(slide.page), source_(source), paragraph_(paragraph) {}

  HRESULT Write(DeferredText& deferred) {
    bool hasText = false;
    std::optional<HostLineInfo> previous;
    for (uint32_t i = 0; i < paragraph_.info.lineCount; ++i) {
      HostLineInfo line;
      RunStyle style;
      RETURN_IF_FAILED(source_.text.GetLine(paragraph_.info.firstLine + i, &line));
      RETURN_IF_FAILED(GetRangeRunStyle(page_, source_.text, line, style));
      const int32_t spacing = previous ? ComputePptxLineSpacing(*previous, line) : 0;
      // Set for deferred lines too: their placeholders take up a line, so the next distance is
      // measured from them.
      previous = line;

      const ConvertOptions& options = page_.job.options;
      const bool embeds = options.embedFonts && style.allEmbeddable;
      if (embeds)
        RETURN_IF_FAILED(
            slide_.fonts.CollectPptxFonts(page_, source_.text, {line.firstChar, line.charCount}));
      // A reader turns a text box but does not mirror its glyphs: they are shown by pictures,
      // under which the text stays unpainted.
      const bool mirrored = DrawsMirrored(line.matrix.Concat(source_.matrix));
      // Being mirrored and being text are separate questions. A mirrored line with a usable font
      // is both deferred and written, unpainted; one without is deferred and leaves a placeholder;
      // an upright line with a usable font is only written.
      const bool isText = embeds || (options.allowSubstitution && style.allHaveFamily);
      if (mirrored || !isText) deferred.AppendDeferredTextRange(line, mirrored);
      if (isText) {
        std::optional<UnpaintedText> unpainted;
        // Lives to the end of this branch, so it covers the runs of this line and not those of the
        // next.
        if (mirrored) unpainted.emplace(page_);
        RETURN_IF_FAILED(AppendLine(line, spacing));
        hasText = true;
      } else {
        AppendPlaceholder(style, spacing);
      }
    }
    // Placeholders alone are dropped, as there is no text left for them to keep in place.
    if (!hasText) return S_OK;
    // No wrapping and no insets: the indents are measured from the paragraph's left edge, and an
    // inset would shift all the lines by its width.
    page_.job.Emit("<p:txBody><a:bodyPr", paragraph_.vertical ? R"( vert="eaVert")" : "",
                   R"( wrap="none" lIns="0" tIns="0" rIns="0" bIns="0">)",
                   "<a:spAutoFit/></a:bodyPr><a:lstStyle/>", body_, "</p:txBody>");
    return S_OK;
  }

 private:
  HRESULT AppendLine(const HostLineInfo& line, int32_t spacing) {
    int32_t margin = 0;
    RETURN_IF_FAILED(ComputePptxIndent(line, margin));
    PptxRunWriter runs(page_.job);
    // Must run before the paragraph's opening tag is written, because the direction and the tab
    // stops are known only once the runs have been gone through.
    RETURN_IF_FAILED(WritePptxLineRuns(page_, source_.text, line, margin, runs));

    Append(body_, "<a:p><a:pPr marL=\"", margin, runs.rightToLeft ? R"(" rtl="1">)" : "\">");
    AppendSpacing(spacing);
    if (!runs.tabStops.empty()) {
      body_ += "<a:tabLst>";
      for (const int32_t stop : runs.tabStops)
        Append(body_, "<a:tab pos=\"", stop, R"(" algn="l"/>)");
      body_ += "</a:tabLst>";
    }
    Append(body_, "</a:pPr>", runs.Xml(), "</a:p>");
    return S_OK;
  }

  /// An empty line of the same height keeps the lines below in their places.
  void AppendPlaceholder(const RunStyle& style, int32_t spacing) {
    body_ += "<a:p><a:pPr>";
    AppendSpacing(spacing);
    Append(body_, "</a:pPr><a:endParaRPr sz=\"", ClampRunSize(OutputKind::Pptx, style.size),
           "\"/></a:p>");
  }

  void AppendSpacing(int32_t spacing) {
    // Zero means that no distance was set, so the element is left out and the viewer uses its own
    // line height.
    if (spacing != 0) Append(body_, "<a:lnSpc><a:spcPts val=\"", spacing, "\"/></a:lnSpc>");
  }

  PointF OnPage(const Matrix& own, PointF point) const {
    return own.Concat(source_.matrix).Map(point);
  }

  /// From the left edge of the paragraph to the line's first selected character, in EMU.
  HRESULT ComputePptxIndent(const HostLineInfo& line, int32_t& margin) {
    GlyphInfo start;
    for (uint32_t i = 0; page_.selection.IsText() && i < line.charCount; ++i) {
      if (!page_.selection.IsCharSelected(line.firstChar + i)) continue;
      RETURN_IF_FAILED(source_.text.GetGlyph(line.firstChar + i, &start));
      break;
    }
    const float points = PointLineDistance(
        OnPage(line.matrix, {start.x, 0}), OnPage(line.matrix, {start.x, line.lineBox.bottom}),
        OnPage(paragraph_.blockMatrix, {paragraph_.info.box.left, 0}));
    margin = std::min(Truncate(points * kEmuPerPoint), kMaxMargin);
    return S_OK;
  }

  /// Between the lower edges of two lines, in hundredths of a point; 0 leaves it to the font.
  int32_t ComputePptxLineSpacing(const HostLineInfo& previous, const HostLineInfo& line) const {
    // Lines of different groups have no common distance to measure.
    if (previous.groupKey != line.groupKey) return 0;
    const float points =
        PointLineDistance(OnPage(line.matrix, {0, line.lineBox.top}),
                          OnPage(line.matrix, {line.lineBox.right, line.lineBox.top}),
                          OnPage(previous.matrix, {0, previous.lineBox.top}));
    // A distance of 14.5 points gives 1450; from 1584 points on, the limit applies.
    return std::min(Truncate(points * 100), kMaxLineSpacing);
  }

  const Slide& slide_;
  PageState& page_;
  const TextSource& source_;
  const PlacedParagraph& paragraph_;
  String body_;
};

}  // namespace

HRESULT WritePptxTextBody(const Slide& slide, const TextSource& source,
                          const PlacedParagraph& paragraph, DeferredText& deferred) {
  return TextBodyWriter(slide, source, paragraph).Write(deferred);
}

}  // namespace foliant
