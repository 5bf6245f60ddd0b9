/*
 * Turns runs into DrawingML and gathers them in one string, which the text body reads after the
 * last run of a line. The properties go out in the order the schema asks for: outline, fill,
 * typeface, link. A failed colour or state lookup ends the run midway, so the string is of use
 * only after success.
 */
#include "writers/pptx/run_writer.h"

namespace foliant {
namespace {

constexpr ColorRef kBlack = 0;

/// Without the extension a viewer shows linked text in the theme's link colour, not its own.
constexpr std::string_view kOwnLinkColour =
    R"(<a:extLst><a:ext uri="{A12FA001-AC4F-418D-AE19-62706E023703}">)"
    R"(<ahyp:hlinkClr xmlns:ahyp="http://schemas.microsoft.com/office/drawing/2018/hyperlinkcolor")"
    R"( val="tx"/></a:ext></a:extLst>)";

// None yields an empty string, so the attribute is left out altogether; what is neither None nor
// Single counts as double.
std::string_view Choose(RunLine line, std::string_view single, std::string_view twice) {
  if (line == RunLine::None) return {};
  return line == RunLine::Single ? single : twice;
}

String SolidFill(ColorRef color) {
  return Concat("<a:solidFill><a:srgbClr val=\"", ColorRefToHex(color), "\"/></a:solidFill>");
}

}  // namespace

HRESULT PptxRunWriter::WritePptxRun(const Run& run) {
  if (run.text.empty()) return S_OK;
  Append(xml_, R"(<a:r><a:rPr lang="en-US" sz=")", run.size, "\" baseline=\"", run.baseline,
         "\" b=\"", run.font.style.bold, "\" i=\"", run.font.style.italic, R"(" dirty="0" spc=")",
         run.spacing, '"',
         Choose(run.decoration.strike, R"( strike="sngStrike")", R"( strike="dblStrike")"),
         Choose(run.decoration.underline, R"( u="sng")", R"( u="dbl")"), '>');

  // An unpainted run skips the lookup and passes the default state on.
  TextGraphicState paint;
  if (!run.unpainted)
    RETURN_IF_FAILED(run.pageText.GetGraphicState(run.glyph.graphicStateIndex, &paint));
  RETURN_IF_FAILED(WritePptxLineFill(run.pageText, paint));
  Append(xml_, "<a:latin typeface=\"", XmlAttribute{run.font.name},
         R"(" pitchFamily="0" charset="1"/>)");
  if (run.link != kNoLink) {
    Append(xml_, "<a:hlinkClick r:id=\"rId", job_.hyperlinks[run.link].relIdSuffix, "\">",
           kOwnLinkColour, "</a:hlinkClick>");
  }
  Append(xml_, "</a:rPr><a:t>", XmlText{run.text}, "</a:t></a:r>");
  return S_OK;
}

HRESULT PptxRunWriter::WritePptxLineFill(IPageText& text, const TextGraphicState& paint) {
  ColorRef color = kBlack;
  if ((paint.flags & TextGraphicState::kStroked) != 0) {
    RETURN_IF_FAILED(GetTextColor(text, paint.strokeColorId, color));
    Append(xml_, "<a:ln w=\"", OutlineWidth(paint.lineWidth), "\">", SolidFill(color),
           R"(<a:prstDash val="solid"/></a:ln>)");
  }
  // Must be said outright: a run without a fill element would inherit a colour and be painted.
  if ((paint.flags & TextGraphicState::kFilled) == 0) {
    xml_ += "<a:noFill/>";
    return S_OK;
  }
  RETURN_IF_FAILED(GetTextColor(text, paint.fillColorId, color));
  // Black gets no element, so the run takes the colour it inherits.
  if (color != kBlack) xml_ += SolidFill(color);
  return S_OK;
}

}  // namespace foliant
