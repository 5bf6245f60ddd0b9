#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/text/flow_writer.h"
#include "standalone/fonts/truetype_writer.h"
#include "support/cff_program.h"
#include "support/host/convert.h"
#include "support/sample_pdfs.h"
#include "writers/docx/run_writer.h"

namespace foliant::test {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kDocumentPart = "word/document.xml";
constexpr std::string_view kPageBreaks = "//w:br[@w:type='page']";
constexpr std::string_view kFlowText = "/w:document/w:body/w:p/w:r/w:t";

XmlDocument Document(const TinyPdf& pdf, const ConvertSettings& settings = {}) {
  return SoundPackage(pdf, Format::Docx, settings).Xml(kDocumentPart);
}

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

double Number(const XmlDocument& document, const std::string& query) {
  return std::stod(document.Text(query));
}

/// The query for the paragraph of the body that has this word.
std::string ParagraphWith(const std::string& word) {
  return "/w:document/w:body/w:p[contains(., '" + word + "')]";
}

/// Lines that are told apart by `name` and their number.
std::string Column(double x, double top, int lines, const std::string& name, double pitch = 14) {
  std::string content;
  for (int i = 0; i < lines; ++i) {
    content += Text(x, top - i * pitch, name + std::to_string(100 + i) + " some words of text");
  }
  return content;
}

std::string Triangle(int x, int y) {
  return "1 0 0 rg " + std::to_string(x) + " " + std::to_string(y) + " m " +
         std::to_string(x + 20) + " " + std::to_string(y) + " l " + std::to_string(x + 10) + " " +
         std::to_string(y + 20) + " l f 0 g\n";
}

/// In points: how far the paragraphs before the one with `word` reach, with its own space before.
double TopOf(const XmlDocument& document, const std::string& word) {
  const std::string own = ParagraphWith(word);
  const std::string spacing = own + "/preceding-sibling::w:p/w:pPr/w:spacing";
  const double twips = Number(document, "sum(/w:document/w:body/w:sectPr/w:pgMar/@w:top)") +
                       Number(document, "sum(" + spacing + "/@w:before)") +
                       Number(document, "sum(" + spacing + "/@w:after)") +
                       Number(document, "sum(" + spacing + "[@w:lineRule='exact']/@w:line)") +
                       Number(document, "count(" + spacing + "[@w:lineRule='auto'])") * 276 +
                       Number(document, own + "/w:pPr/w:spacing/@w:before");
  return twips / 20;
}

TEST(DocxRuns, KeepTheirLookInTheOrderOfTheSchema) {
  const XmlDocument document =
      Document(TinyPdf("1 0 0.5 rg " + Text(72, 700, "Bold & <red>", 18, "F2") +
                       "0 g BT /F3 10 Tf 80 Tz 72 600 Td (Narrow) Tj 100 Tz ET "
                       "BT /F1 10 Tf 3 Tr 72 500 Td (Hidden) Tj ET"));
  const std::string bold = ParagraphWith("Bold") + "/w:r[1]";
  EXPECT_THAT(document.Text(ParagraphWith("Bold")), HasSubstr("Bold & <red>"));
  EXPECT_EQ(document.Count(bold + "/w:rPr/w:b"), 1);
  EXPECT_EQ(document.Text(bold + "/w:rPr/w:color/@w:val"), "FF0080");
  EXPECT_EQ(document.Text(bold + "/w:rPr/w:sz/@w:val"), "36");
  EXPECT_EQ(document.Text(ParagraphWith("Narrow") + "/w:r[1]/w:rPr[w:i]/w:w/@w:val"), "80");
  EXPECT_EQ(document.Text(ParagraphWith("Hidden") + "/w:r[1]//w14:alpha/@w14:val"), "99000");

  EXPECT_EQ(document.Count("//w:rPr/w:sz/following-sibling::*[self::w:w or self::w:color]"), 0);
  EXPECT_EQ(document.Count("//w:pPr/w:rPr/following-sibling::*[not(self::w:sectPr)]"), 0);
}

TEST(DocxRuns, TakeTheNearestHighlight) {
  const std::pair<ColorRef, std::string_view> cases[] = {
      {0x00FFFF, "yellow"}, {0xC0C0C0, "lightGray"}, {0x808080, "darkGray"},
      {0x5ACDFA, "yellow"}, {0xA9A9A9, "darkGray"},  {0xF01010, "blue"}};
  for (const auto& [color, name] : cases) EXPECT_EQ(NearestHighlightColor(color), name);
}

// A reader that finds a position beside the vertical alignment takes the position, at the run's
// full size, and a footnote mark then stands on the line as a full-size digit.
TEST(DocxRuns, RaiseAndLowerScriptsByTheirAlignmentAlone) {
  const XmlDocument document = Document(
      TinyPdf(Text(72, 700, "Calls to fixed lines") + Text(169, 706.5, "3", 7) +
              Text(72, 670, "Water is H") + Text(128.2, 665.5, "2", 7) + Text(132.2, 670, "O")));
  const std::string scripts = "//w:r[w:t='3' or w:t='2']/w:rPr";
  EXPECT_EQ(document.Count(scripts + "/w:vertAlign[@w:val='superscript']"), 1);
  EXPECT_EQ(document.Count(scripts + "/w:vertAlign[@w:val='subscript']"), 1);
  EXPECT_EQ(document.Count(scripts + "/w:position"), 0);
}

TEST(DocxParagraphs, StayAtTheirHeightsHoweverManyComeBefore) {
  // Every line is a paragraph of its own, and the gaps are both smaller and larger than a spacer.
  std::string content;
  double y = 750;
  for (int i = 0; i < 24; ++i) {
    content += Text(72 + i % 3 * 40, y, "Line" + std::to_string(100 + i), 9 + i % 2 * 4);
    y -= i % 4 == 3 ? 45.7 : 19.9;
  }
  const XmlDocument document = Document(TinyPdf(content + Text(72, y, "Last", 10)));
  const double lineHeight = Number(document, ParagraphWith("Last") + "//w:spacing/@w:line") / 20;
  EXPECT_NEAR(TopOf(document, "Last") + 0.8 * lineHeight, 792 - y, 1.5);
}

TEST(DocxParagraphs, KeepTheirCentring) {
  const XmlDocument document =
      Document(TinyPdf(Text(306 - 72, 700, std::string(20, 'x'), 12, "F5") +
                       Text(306 - 36, 686, std::string(10, 'y'), 12, "F5") +
                       Text(306 - 54, 672, std::string(15, 'x'), 12, "F5")));
  const std::string properties = ParagraphWith("yyy") + "/w:pPr";
  ASSERT_EQ(document.Text(properties + "/w:jc/@w:val"), "center");
  EXPECT_NEAR(Number(document, properties + "/w:ind/@w:left"),
              Number(document, properties + "/w:ind/@w:right"), 60);
}

TEST(DocxParagraphs, ReachAWideGapByTabElements) {
  const XmlDocument document = Document(
      TinyPdf(Column(72, 700, 2, "A long line that runs over all of the gap below it, number ") +
              Text(72, 672, "Name") + Text(300, 672, "Value") +
              Column(72, 658, 2, "A long line that runs over all of the gap above it, number ")));
  const std::string paragraph = ParagraphWith("Value");
  EXPECT_EQ(document.Count(paragraph + "/w:r/w:tab"), 1);
  EXPECT_NEAR(Number(document, paragraph + "/w:pPr/w:tabs/w:tab/@w:pos"), 300 * 20 - 500, 40);
  EXPECT_THAT(document.Values("//w:t"), Each(Not(HasSubstr("\t"))));
}

TEST(DocxParagraphs, ThatReadFromRightToLeftBeginAtTheRight) {
  // Lines flush with the right edge and ragged at the left, in a font whose A and B are read as
  // Hebrew, above a line that begins in Latin.
  constexpr double kRightEdge = 540;
  constexpr double kSize = 12;
  const auto width = [&](std::string_view text) {
    return static_cast<double>(std::ranges::count(text, ' ') * 278 +
                               (std::ssize(text) - std::ranges::count(text, ' ')) * 667) *
           kSize / 1000;
  };
  TinyPdf pdf;
  const std::string hebrew = pdf.AddHebrewFont();
  std::string content = Text(72, 600, "Name") + Text(110, 600, "AB", kSize, "F9");
  const std::string_view lines[] = {"ABBA BAB AB BBA ABAB BA ABB BAAB AB BABA ABA BB",
                                    "BAB ABBA AB BAAB AB BBA ABAB AB", "AB BAB ABAB BA ABB BAAB AB",
                                    "BBA ABAB"};
  double y = 700;
  for (const std::string_view line : lines) {
    content += Text(kRightEdge - width(line), y, line, kSize, "F9");
    y -= 14;
  }
  pdf.AddPage({.content = content, .fonts = "/F9 " + hebrew});
  const XmlDocument document = Document(pdf);

  const std::string rightToLeft = "/w:document/w:body/w:p[w:pPr/w:bidi]";
  ASSERT_EQ(document.Count(rightToLeft), 1);
  EXPECT_EQ(document.Count(ParagraphWith("Name") + "/w:pPr/w:bidi"), 0);
  EXPECT_EQ(document.Count(rightToLeft + "//w:br"), 3);
  // There "left" names the side where the lines begin, and the lines are flush with it.
  EXPECT_EQ(document.Count(rightToLeft + "/w:pPr/w:jc"), 0);
  const double start = Number(document, rightToLeft + "/w:pPr/w:ind/@w:left") +
                       Number(document, "sum(/w:document/w:body/w:sectPr/w:pgMar/@w:right)");
  EXPECT_NEAR(start / 20, 612 - kRightEdge, 2);
  EXPECT_NEAR(Number(document, rightToLeft + "/w:pPr/w:ind/@w:firstLine"), 0, 20);
}

TEST(DocxParagraphs, ThatReadFromRightToLeftSetTheirPageNumbersAtTheLeft) {
  // Lines of contents in a font whose A and B are read as Hebrew: each title flush with the right
  // edge, a leader of dots and the page number at the left, drawn first.
  constexpr double kRightEdge = 540;
  constexpr double kNumberLeft = 100;
  constexpr double kSize = 12;
  TinyPdf pdf;
  const std::string hebrew = pdf.AddHebrewFont();
  std::string content;
  double y = 700;
  for (const std::string_view title : {"ABBA BAB", "BA ABAB AB", "AAB"}) {
    const double titleLeft =
        kRightEdge - static_cast<double>(std::ssize(title)) * 667 * kSize / 1000;
    std::string dots;
    for (double x = kNumberLeft + 24; x + 10 < titleLeft; x += 556 * kSize / 1000) dots += ". ";
    content += Text(kNumberLeft, y, std::to_string((700 - static_cast<int>(y)) / 20)) +
               Text(kNumberLeft + 24, y, dots) + Text(titleLeft, y, title, kSize, "F9");
    y -= 20;
  }
  pdf.AddPage({.content = content, .fonts = "/F9 " + hebrew});
  const XmlDocument document = Document(pdf);

  const std::string rightToLeft = "/w:document/w:body/w:p[w:pPr/w:bidi]";
  ASSERT_GE(document.Count(rightToLeft), 1);
  ASSERT_EQ(document.Count(rightToLeft + "/w:r/w:tab"), 3);
  // Each line reads from its title to its number, which follows the tab.
  std::string read;
  for (const std::string& piece : document.Values(rightToLeft + "/w:r/*[self::w:t or self::w:tab]"))
    read += piece.empty() ? "|" : piece;
  std::erase_if(read, [](char c) { return c == ' ' || c == '.'; });
  EXPECT_THAT(read, testing::MatchesRegex("[^0-9|]+\\|0[^0-9|]+\\|1[^0-9|]+\\|2"));
  // Its stop counts from the right side, to where the number ends.
  const double right =
      612 * 20 - Number(document, "sum(/w:document/w:body/w:sectPr/w:pgMar/@w:right)");
  EXPECT_NEAR(Number(document, "(" + rightToLeft + "/w:pPr/w:tabs/w:tab/@w:pos)[1]"),
              right - (kNumberLeft + 556 * kSize / 1000) * 20, 40);
}

/// A font that the PDF embeds and the document carries, whose "n" and space are as wide as those
/// of Helvetica.
std::string AddEmbeddedFont(TinyPdf& pdf) {
  const std::map<char32_t, standalone::OutlineGlyph> glyphs = {
      {U' ', {{}, 278}}, {U'n', {{{{50, 0}, {500, 0}, {500, 500}, {50, 500}}}, 556}}};
  const std::string program = pdf.AddStream(
      "/Filter /ASCIIHexDecode", HexOf(standalone::WriteTrueType(
                                     {.family = "Boxes", .ascent = 800, .descent = -200}, glyphs)));
  std::string widths = "278";
  for (int code = ' ' + 1; code < 'n'; ++code) widths += " 0";
  const std::string descriptor = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /ABCDEF+Boxes /Flags 32 /FontBBox [0 -200 600 800] "
      "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 500 /StemV 80 /FontFile2 " +
      program + " >>");
  return pdf.AddObject(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Boxes /FirstChar 32 "
      "/LastChar 110 /Widths [" +
      widths + " 556] /Encoding /WinAnsiEncoding /FontDescriptor " + descriptor + " >>");
}

TEST(DocxParagraphs, BreakALineOnlyWhereTheNextWordWouldHaveFittedUnlessTheyCarryTheFace) {
  // A reader that draws a face wider wraps each line again; after a break of ours that would
  // leave a word alone on a line of its own. A face that the document carries is drawn at the
  // page's widths, and its breaks keep the lines as they are. In 12-point Helvetica an "n" is
  // 6.672 points wide, a space 3.336: the second line leaves 43 points free, the third 30.
  const auto words = [](std::string_view first, int count) {
    std::string line(first);
    for (int i = 1; i < count; ++i) line += " nnnnnn";
    return line;
  };
  // The last line begins with a long word that a reader may wrap after its hyphen.
  const std::string_view firsts[] = {"nnnnnn", "nnnnnn", "nnnnnnnn", "nn-nnnnnnnnnn"};
  const int counts[] = {10, 9, 9, 7};
  for (const bool carried : {false, true}) {
    std::string content;
    for (int i = 0; i < 4; ++i) {
      content += Text(72, 700 - 14 * i, words(firsts[i], counts[i]), 12, carried ? "E1" : "F1");
    }
    TinyPdf pdf;
    pdf.AddPage({.content = content, .fonts = "/E1 " + AddEmbeddedFont(pdf)});
    const XmlDocument document = Document(pdf);

    const std::string paragraph = ParagraphWith("nnnnnnnn");
    ASSERT_EQ(document.Count(paragraph), 1) << carried;
    if (carried) {
      EXPECT_EQ(document.Count(paragraph + "//w:br"), 2);
      continue;
    }
    // The long word of the third line would not have fitted after the second; the first part of
    // the last line's word would have fitted after the third.
    EXPECT_EQ(document.Count(paragraph + "//w:br"), 1);
    EXPECT_THAT(
        document.Text(paragraph + "/w:r[w:br]/preceding-sibling::w:r[normalize-space(w:t)][1]/w:t"),
        testing::StartsWith("nnnnnnnn "));
  }
}

TEST(DocxFlow, PutsColumnsIntoASectionOfTheirOwn) {
  const std::string wide(75, 'w');
  const XmlDocument document =
      Document(TinyPdf(Text(72, 740, "Title" + wide, 8) + Column(72, 700, 6, "Left") +
                       Column(330, 700, 6, "Right") + Text(72, 560, "Foot" + wide, 8)));
  const std::string text = document.Text(kFlowText);
  EXPECT_LT(text.find("Title"), text.find("Left100"));
  EXPECT_LT(text.find("Left105"), text.find("Right100"));
  EXPECT_LT(text.find("Right105"), text.find("Foot"));
  EXPECT_EQ(document.Count("//w:sectPr"), 3);
  EXPECT_EQ(document.Count(ParagraphWith("Right105") + "//w:cols[@w:num=2]/w:col"), 2);
  EXPECT_EQ(document.Count("//w:br[@w:type='column']"), 1);
  EXPECT_NEAR(Number(document, "sum(//w:col/@w:w) + sum(//w:col/@w:space)"), 12250 - 1000, 3);
}

TEST(DocxFlow, WritesALineUnderTheColumnsAfterThemWhereverItStands) {
  // Under the gap between the columns, as a page number stands, and beyond the right one.
  for (const double x : {270.0, 500.0}) {
    const XmlDocument document = Document(
        TinyPdf(Column(72, 700, 6, "Left") + Column(330, 700, 6, "Right") + Text(x, 560, "42")));
    const std::string text = document.Text(kFlowText);
    EXPECT_LT(text.find("Right105"), text.find("42")) << x;
    EXPECT_EQ(document.Count("//w:cols/w:col"), 2) << x;
    EXPECT_EQ(document.Count("//w:br[@w:type='column']"), 1) << x;
    EXPECT_EQ(document.Count(ParagraphWith("42") + "/preceding-sibling::w:p//w:cols"), 1) << x;
  }
}

TEST(DocxFlow, KeepsABlockUnderAColumnBesideWhatTheColumnHoldsBelow) {
  // A masthead: a number at the top right, the notes of the issue under it at the left, and the
  // title of the series under the number, beside the notes.
  const XmlDocument document = Document(
      TinyPdf(Text(450, 760, "Issue") + Column(72, 736, 4, "Left") + Text(430, 716, "Points", 18)));
  const std::string text = document.Text(kFlowText);
  EXPECT_LT(text.find("Left103"), text.find("Issue"));
  EXPECT_LT(text.find("Issue"), text.find("Points"));
  EXPECT_EQ(document.Count("//w:cols/w:col"), 2);
  EXPECT_EQ(document.Count("//w:br[@w:type='column']"), 1);
}

TEST(DocxFlow, StartsASectionOfColumnsWithoutSpaceBefore) {
  // LibreOffice would move every column down by it.
  const std::string wide(75, 'w');
  const XmlDocument document =
      Document(TinyPdf(Text(72, 740, "Title" + wide, 8) + Column(72, 715, 3, "Left") +
                       Column(330, 715, 3, "Right") + Text(72, 600, "Foot" + wide, 8)));
  const std::string first = "(//w:p[w:pPr/w:sectPr])[1]/following-sibling::w:p[1]";
  EXPECT_EQ(document.Count(first + "//w:t"), 0);
  EXPECT_EQ(Number(document, "sum(" + first + "/w:pPr/w:spacing/@w:before)"), 0);
  EXPECT_GT(Number(document, ParagraphWith("Left100") + "/w:pPr/w:spacing/@w:before"), 0);
  EXPECT_EQ(document.Count("//w:br[@w:type='column']"), 1);
}

TEST(DocxFlow, FillsGapsWithLinesOfTheHeightThatItCounts) {
  // A reader that draws an empty paragraph in a face other than Word's gives it another height,
  // and moves all that follows. The table floats, and empty paragraphs keep its room in the flow.
  const std::string table =
      "150 400 250 60 re 150 420 m 400 420 l 150 440 m 400 440 l "
      "275 400 m 275 460 l S " +
      Text(160, 445, "Cell") + Text(285, 405, "Cell");
  const XmlDocument document =
      Document(TinyPdf(Text(72, 750, "Top") + table + Text(72, 200, "Bottom")));
  ASSERT_EQ(document.Count("//w:tbl/w:tblPr/w:tblpPr"), 1);
  const std::string gaps = "/w:document/w:body/w:p[not(.//w:t)][w:pPr/w:rPr/w:sz/@w:val='24']";
  EXPECT_GT(document.Count(gaps), 20);
  EXPECT_EQ(document.Count(gaps + "/w:pPr/w:spacing[@w:lineRule!='exact' or @w:line!='276']"), 0);
}

TEST(DocxFlow, WritesEveryCharacterOnce) {
  std::string manyCuts = Column(40, 770, 62, "Tall", 12);
  for (int i = 0; i < 60; ++i) {
    // Each wide block under two narrow ones ends a column set, and cuts the tall block again.
    const double y = 770 - i * 12.0;
    manyCuts +=
        Text(300, y, "a", 4) + Text(400, y, "b", 4) + Text(300, y - 6, std::string(50, 'c'), 4);
  }
  const std::pair<std::string, std::string> cases[] = {
      {"tiny", Text(72, 700, "Tiny", 2)},
      {"overlapping", Column(72, 700, 5, "Under") + Text(90, 680, "OVER", 30)},
      {"turned", Column(72, 700, 2, "Flat") + "BT /F1 12 Tf 0 1 -1 0 40 300 Tm (Turned) Tj ET"},
      {"at the edge", Text(0, 1, "Bottom") + Text(0, 783, "Top")},
      {"many cuts", manyCuts},
  };
  for (const auto& [name, content] : cases) {
    std::string shown;
    for (size_t at = content.find('('); at != std::string::npos; at = content.find('(', at + 1)) {
      shown += WithoutSpaces(content.substr(at + 1, content.find(')', at) - at - 1));
    }
    std::string written = WithoutSpaces(Document(TinyPdf(content)).Text("//w:t"));
    std::ranges::sort(shown);
    std::ranges::sort(written);
    EXPECT_EQ(written, shown) << name;
  }
}

TEST(DocxFlow, WritesOnlyTheSelectedText) {
  const XmlDocument document = Document(TinyPdf(Text(72, 700, "one two three") + Triangle(72, 500)),
                                        {.selection = SelectedText{0, {{4, 3}}}});
  EXPECT_EQ(WithoutSpaces(document.Text("//w:t")), "two");
  EXPECT_EQ(document.Count("//w:drawing"), 0);
}

TEST(DocxTextBoxes, AreTurnedAndShowNothingButTheirText) {
  const XmlDocument document = Document(TinyPdf("BT /F1 12 Tf 0 1 -1 0 40 300 Tm (Turned) Tj ET"));
  EXPECT_EQ(WithoutSpaces(document.Text("//w:txbxContent//w:t")), "Turned");
  // Written upright, with its text turned inside, which readers that turn no box still show.
  EXPECT_EQ(document.Text("//a:xfrm/@rot"), "0");
  EXPECT_EQ(document.Text("//wps:bodyPr/@vert"), "vert270");
  EXPECT_GT(std::stol(document.Text("//a:xfrm/a:ext/@cy")),
            std::stol(document.Text("//a:xfrm/a:ext/@cx")));
  EXPECT_EQ(document.Count("//wps:spPr//a:solidFill"), 0);
  EXPECT_EQ(document.Count("//wps:spPr[a:noFill]/a:ln/a:noFill"), 1);
}

TEST(DocxTextBoxes, HoldVerticalWritingAsOneBoxOfItsLines) {
  for (const bool byFont : {true, false}) {
    const XmlDocument document = Document(VerticalPdf(byFont));
    EXPECT_EQ(document.Count("//w:txbxContent"), 1) << byFont;
    EXPECT_EQ(document.Text("//wps:bodyPr/@vert"), "eaVert");
    EXPECT_EQ(document.Text("//a:xfrm/@rot"), "0");
    // Right to left, with the Latin word where it stands.
    EXPECT_EQ(WithoutSpaces(document.Text("//w:txbxContent//w:t")),
              "縦書きの文章二行目二行目PDF文章");
    EXPECT_EQ(document.Count(kFlowText), 0);
    EXPECT_GT(Number(document, "//a:xfrm/a:ext/@cy"), Number(document, "//a:xfrm/a:ext/@cx"));
  }
}

TEST(DocxPages, EndWithOneBreakWhateverComesLast) {
  const std::string head = Text(72, 700, "Head");
  TinyPdf pdf;
  pdf.AddPage({head})
      .AddPage({head + Text(72, 100, "Tiny", 2) + Triangle(300, 30)})
      .AddPage({head + Column(72, 600, 4, "Left") + Column(330, 600, 4, "Right")})
      .AddPage({head + "72 300 200 100 re 72 350 m 272 350 l 172 300 m 172 400 l S " +
                Text(80, 370, "Cell")})
      .AddPage(
          {head + "72 20 200 40 re 72 40 m 272 40 l 172 20 m 172 60 l S " + Text(80, 45, "Low")})
      .AddPage({Triangle(300, 300)})
      .AddPage({""})
      .AddPage({head});
  const XmlDocument document = Document(pdf);
  EXPECT_EQ(document.Count(kPageBreaks) + document.Count("//w:type[@w:val='nextPage']"), 7);
  EXPECT_EQ(document.Count("//w:tbl[.//w:t[contains(., 'Low')]]/w:tblPr/w:tblpPr"), 1);
}

/// In twips, for each page: what the body's paragraphs and inline tables take of it, as written.
/// A paragraph has as many lines as its breaks make, or as `marker` starts in it. `floating` gets
/// where each floating table ends below the top of its page's body.
std::vector<int> WrittenHeights(const XmlDocument& document, const std::string& marker,
                                std::vector<int>* floating = nullptr) {
  std::vector<int> pages{0};
  const size_t count = document.Count("/w:document/w:body/*");
  for (size_t index = 1; index <= count; ++index) {
    const std::string child = "(/w:document/w:body/*)[" + std::to_string(index) + "]";
    const auto sum = [&](const std::string& path) {
      return static_cast<int>(Number(document, "sum(" + child + path + ")"));
    };
    if (document.Count(child + "[self::w:tbl][not(.//w:tblpPr)]") > 0) {
      pages.back() += sum("/w:tr/w:trPr/w:trHeight/@w:val");
      continue;
    }
    if (floating && document.Count(child + "[self::w:tbl]") > 0) {
      // It is placed below the top of the paragraph that follows it.
      floating->push_back(pages.back() + sum("/w:tblPr/w:tblpPr/@w:tblpY") +
                          sum("/w:tr/w:trPr/w:trHeight/@w:val"));
      continue;
    }
    if (document.Count(child + "[self::w:p]") == 0) continue;
    EXPECT_EQ(document.Text(child + "/w:pPr/w:spacing/@w:lineRule"), "exact") << index;
    const std::string text = document.Text(child);
    int lines = static_cast<int>(document.Count(child + "//w:br[not(@w:type)]")) + 1;
    for (size_t at = text.find(marker), found = 0; at != std::string::npos;
         at = text.find(marker, at + 1)) {
      lines = std::max(lines, static_cast<int>(++found));
    }
    pages.back() += sum("/w:pPr/w:spacing/@w:before") + sum("/w:pPr/w:spacing/@w:after") +
                    lines * sum("/w:pPr/w:spacing/@w:line");
    if (document.Count(child + "//w:br[@w:type='page']") > 0) pages.push_back(0);
  }
  return pages;
}

/// In twips: the height of the first page's body.
int BodyHeight(const XmlDocument& document) {
  const std::string section = "(//w:sectPr)[1]";
  return static_cast<int>(Number(document, section + "/w:pgSz/@w:h") -
                          Number(document, section + "/w:pgMar/@w:top") -
                          Number(document, section + "/w:pgMar/@w:bottom"));
}

TEST(DocxPages, HoldWhatTheirFlowWritesAboveTheFootOfTheirBody) {
  // Each page is filled down to its number at the foot. A line's pitch reaches below its text,
  // and where the last line passed the foot it would start a page of its own.
  const XmlDocument document = Document(PagesFilledToTheFoot(3));
  const std::vector<int> heights = WrittenHeights(document, "Line ");
  ASSERT_EQ(heights.size(), 3U);
  for (const int height : heights) {
    EXPECT_GT(height, BodyHeight(document) * 9 / 10);
    EXPECT_LE(height, BodyHeight(document) - kOnePointTwips);
  }
  // The number is the last paragraph of its page, and carries the break.
  EXPECT_THAT(document.Values("//w:p[.//w:br[@w:type='page']]"), ElementsAre("1 ", "2 "));
}

TEST(DocxPages, HoldATableThatReachesIntoTheirFootAboveIt) {
  // No gap above the table has room to give: its rows give up what lies below their text.
  const XmlDocument document = Document(TinyPdf(TableAtTheFoot()));
  const std::vector<int> heights = WrittenHeights(document, "Paragraph line ");
  ASSERT_EQ(heights.size(), 1U);
  EXPECT_GT(heights[0], BodyHeight(document) * 9 / 10);
  EXPECT_LE(heights[0], BodyHeight(document) - kOnePointTwips);
  EXPECT_EQ(document.Count("//w:tr[w:trPr/w:trHeight/@w:hRule='exact']"), 16);
  EXPECT_EQ(document.Count("//w:tc//w:t[starts-with(., 'Row ')]"), 16);
}

TEST(DocxPages, HoldAFloatingTableThatReachesIntoTheirFootAboveIt) {
  // The table is drawn from its place down by its rows' heights, past the paragraphs that keep its
  // room: its rows give up what lies below their text.
  const XmlDocument document = Document(TinyPdf(FloatingTableAtTheFoot()));
  std::vector<int> floating;
  const std::vector<int> heights = WrittenHeights(document, "Paragraph line ", &floating);
  ASSERT_EQ(heights.size(), 1U);
  ASSERT_EQ(floating.size(), 1U);
  EXPECT_LE(heights[0], BodyHeight(document) - kOnePointTwips);
  EXPECT_GT(floating[0], BodyHeight(document) * 9 / 10);
  EXPECT_LE(floating[0], BodyHeight(document) - kOnePointTwips);
  EXPECT_EQ(document.Count("//w:tr[w:trPr/w:trHeight/@w:hRule='exact']"), 16);
  EXPECT_EQ(document.Count("//w:tc//w:t[starts-with(., 'Team ')]"), 16);
}

TEST(DocxPages, KeepTheirOwnSize) {
  TinyPdf pdf;
  pdf.AddPage({Text(72, 700, "Upright")})
      .AddPage({.content = Triangle(300, 300), .rotation = 90})
      .AddPage({.content = Text(72, 700, "Huge"), .width = 3000, .height = 1000});
  const XmlDocument document = Document(pdf);
  EXPECT_THAT(document.Values("//w:pgSz/@w:w"), ElementsAre("12250", "15850", "31680"));
  EXPECT_THAT(document.Values("//w:sectPr/w:type/@w:val"),
              ElementsAre("continuous", "nextPage", "nextPage"));
  EXPECT_EQ(document.Count(kPageBreaks), 0);
  EXPECT_THAT(document.Text("//w:t"), AllOf(HasSubstr("Upright"), HasSubstr("Huge")));
}

TEST(DocxPages, CarryEachDrawingOnceAndNoParagraphAfterTheLastText) {
  // The underline is a block that is passed over, ahead of those that are written.
  const std::string content = Text(72, 700, "Underlined") + "72 698 m 130 698 l S " +
                              Triangle(300, 690) + Triangle(300, 400) + Text(72, 380, "Last") +
                              Triangle(300, 110);
  const TinyPage pages[] = {{content},
                            {.content = content, .rotation = 90},
                            {.content = content, .entries = "/CropBox [50 100 400 750]"},
                            {.content = content, .width = 3000}};
  for (const TinyPage& page : pages) {
    const XmlDocument document = Document(TinyPdf().AddPage(page));
    // Triangles painted one after the other may share a shape, each as one of its paths.
    EXPECT_EQ(document.Count("//wps:spPr[.//a:srgbClr/@val='FF0000']//a:path"), 3);
    EXPECT_EQ(document.Count(ParagraphWith("Last") + "/following-sibling::w:p"), 0);
  }
}

}  // namespace
}  // namespace foliant::test
