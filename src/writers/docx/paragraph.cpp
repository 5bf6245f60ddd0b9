#include "writers/docx/paragraph.h"

#include "writers/docx/run_writer.h"
#include "writers/runs/paragraph_lines.h"

namespace foliant {
namespace {

constexpr std::string_view kSingleLine = R"(w:line="240" w:lineRule="auto")";

void AppendTabStops(String& xml, std::span<const int32_t> stops) {
  if (stops.empty()) return;
  xml += "<w:tabs>";
  for (const int32_t stop : stops) Append(xml, R"(<w:tab w:val="left" w:pos=")", stop, "\"/>");
  xml += "</w:tabs>";
}

void AppendSpacing(String& xml, const TextLineSet& set) {
  Append(xml, "<w:spacing w:before=\"", set.WrittenSpaceBefore(), R"(" w:after="0" w:line=")",
         set.linePitch, R"(" w:lineRule="exact"/>)");
}

/// In a paragraph that reads from right to left, "left" names the side where the lines begin and
/// "right" the other one, for the indents as for the justification.
void AppendIndents(String& xml, const TextLineSet& set) {
  Append(xml, "<w:ind w:left=\"", set.StartIndent(), "\" w:right=\"", set.EndIndent(),
         set.firstLineIndent < 0 ? "\" w:hanging=\"" : "\" w:firstLine=\"",
         std::abs(set.firstLineIndent), "\"/>");
}

/// Word would stretch a justified line that ends with a break over the whole width.
std::string_view Justification(Alignment align, bool hasBreak) {
  switch (align) {
    case Alignment::Centre: return R"(<w:jc w:val="center"/>)";
    case Alignment::Right: return R"(<w:jc w:val="right"/>)";
    case Alignment::Justified:
    case Alignment::JustifiedToEnd: return hasBreak ? "" : R"(<w:jc w:val="both"/>)";
    case Alignment::Left: break;
  }
  return "";
}

String SpacerProperties(const Spacer& spacer, std::string_view line, int32_t spaceBefore = 0) {
  String xml = "<w:spacing ";
  if (spaceBefore != 0) Append(xml, "w:before=\"", spaceBefore, "\" ");
  if (spacer.spaceAfter != 0) Append(xml, "w:after=\"", spacer.spaceAfter, "\" ");
  Append(xml, line, "/>",
         R"(<w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman"/>)",
         R"(<w:color w:val="000000" w:themeColor="text1"/>)", DocxSize(spacer.halfPoints),
         R"(<w:lang w:val="en-US"/></w:rPr>)");
  return xml;
}

bool HasSpacerLine(const Spacer& spacer) {
  return !spacer.onePointLine && spacer.halfPoints == kSpacerHalfPoints;
}

String ExactLine(int32_t twips) { return Concat("w:line=\"", twips, R"(" w:lineRule="exact")"); }

}  // namespace

HRESULT MakeDocxParagraph(DocxDocument& document, PageState& page, IPageText& text,
                          const HostParagraphInfo& paragraph, const TextLineSet& set,
                          DocxParagraph& made) {
  DocxRunWriter runs(page.job.hyperlinks);
  RETURN_IF_FAILED(ForEachParagraphLine(
      page, paragraph.align, set, [&](const TextLine& line, const LineLayout& layout) {
        RETURN_IF_FAILED(document.fontParts.EmbedRunFonts(text, line));
        return WriteLineRuns(page, text, line, layout, runs);
      }));
  made = {.runs = runs.Finish()};

  String& xml = made.properties;
  AppendTabStops(xml, runs.tabStops);
  if (set.rightToLeft) xml += "<w:bidi/>";
  AppendSpacing(xml, set);
  AppendIndents(xml, set);
  xml += Justification(AlignmentFromStart(paragraph.align, set.rightToLeft), runs.endedWithBreak);
  Append(xml, "<w:rPr>", kFillerFonts, R"(<w:color w:val="010302"/></w:rPr>)");
  return S_OK;
}

DocxParagraph MakeDocxSpacerParagraph(const Spacer& spacer) {
  // The flow counts a gap paragraph as kSpacerTwips high. Its own font's line is that high in Word
  // only: a reader that draws it in another face would move all that follows.
  if (spacer.onePointLine)
    return {.properties = SpacerProperties(spacer, ExactLine(kOnePointTwips))};
  if (!HasSpacerLine(spacer)) return {.properties = SpacerProperties(spacer, kSingleLine)};
  return {.properties = SpacerProperties(spacer, ExactLine(kSpacerTwips))};
}

DocxParagraph MakeDocxSectionEndSpacerParagraph(const Spacer& spacer) {
  if (!HasSpacerLine(spacer)) return MakeDocxSpacerParagraph(spacer);
  // A space keeps the line. On a line of exact height it takes no more room than the empty
  // paragraph; on an automatic one LibreOffice gives it far more than its tiny font. Space before
  // takes the place of space after, which Word sets in the same place.
  Spacer moved = spacer;
  moved.spaceAfter = 0;
  return {.properties = SpacerProperties(moved, ExactLine(kSpacerTwips), spacer.spaceAfter),
          .runs = DocxFillerRun(spacer.halfPoints, "<w:t> </w:t>")};
}

DocxParagraph MakeDocxColumnEndSpacerParagraph(const Spacer& spacer) {
  if (spacer.spaceAfter == 0 || !(spacer.onePointLine || HasSpacerLine(spacer))) {
    return MakeDocxSpacerParagraph(spacer);
  }
  // The space after becomes part of the line, which every reader sets in full.
  Spacer moved = spacer;
  moved.spaceAfter = 0;
  const int32_t line = spacer.onePointLine ? kOnePointTwips : kSpacerTwips;
  return {.properties = SpacerProperties(moved, ExactLine(line + spacer.spaceAfter))};
}

DocxParagraph MakeDocxClosingParagraph() {
  return {.properties =
              SpacerProperties({.halfPoints = kTinySpacerHalfPoints}, ExactLine(kOnePointTwips))};
}

HRESULT DocxNestedWriter::WriteDocxParagraph(IPageText& text, const HostParagraphInfo& paragraph,
                                             const TextLineSet& set) {
  DocxParagraph made;
  RETURN_IF_FAILED(MakeDocxParagraph(document_, page_, text, paragraph, set, made));
  Emit(made);
  return S_OK;
}

HRESULT DocxNestedWriter::WriteParagraph(const TextBlock& /*block*/,
                                         const HostParagraphInfo& paragraph,
                                         const TextLineSet& set) {
  return WriteDocxParagraph(*page_.pageContent, paragraph, set);
}

HRESULT DocxNestedWriter::WriteSpacer(const Spacer& spacer) {
  Emit(MakeDocxSpacerParagraph(spacer));
  return S_OK;
}

void DocxNestedWriter::Emit(const DocxParagraph& paragraph) {
  page_.job.Emit("<w:p><w:pPr>", paragraph.properties, "</w:pPr>", paragraph.runs, "</w:p>");
}

}  // namespace foliant
