#include <gmock/gmock.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "standalone/fonts/truetype_writer.h"
#include "support/host/convert.h"
#include "support/host/font_pdfs.h"

namespace foliant::test {
namespace {

/// How a format writes the spacing of a run, and in what unit per point.
struct SpacingQuery {
  Format format;
  std::string part;
  std::string spacing;  ///< Of the run that holds the lowered "s".
  double perPoint;
};

std::string ExtensionOf(Format format) {
  return std::string(standalone::NamesOf(format).extension.substr(1));
}

void PrintTo(const SpacingQuery& query, std::ostream* out) { *out << ExtensionOf(query.format); }

/// "x" with a lowered "s" and a raised "2", then more words. In 8-point Helvetica the "s" is 4
/// points wide; the "2" starts `scriptGap` points after the start of the "s".
TinyPdf Scripts(double scriptGap) {
  const double scriptX = 121;
  return TinyPdf(Text(72, 700, "Tokens x") + Text(scriptX, 697, "s", 8) +
                 Text(scriptX + scriptGap, 705, "2", 8) +
                 Text(scriptX + scriptGap + 4.5, 700, ", and then some more words"));
}

class StackedScripts : public testing::TestWithParam<SpacingQuery> {
 protected:
  /// In points; 0 when the run has none.
  static double SpacingOfLoweredScript(double scriptGap) {
    const SpacingQuery& query = GetParam();
    const XmlDocument part = SoundPackage(Scripts(scriptGap), query.format).Xml(query.part);
    const std::string value = part.Text(query.spacing);
    return value.empty() ? 0 : std::stod(value) / query.perPoint;
  }
};

// Written one after the other, the raised script would begin after the lowered one and make the
// line wider than it is on the page, so that it wraps early.
TEST_P(StackedScripts, BeginAtOnePlace) {
  EXPECT_NEAR(SpacingOfLoweredScript(0), -4, 0.5);
  EXPECT_NEAR(SpacingOfLoweredScript(1), -3, 0.5);
}

TEST_P(StackedScripts, ThatFollowEachOtherKeepTheirSpacing) {
  EXPECT_GT(SpacingOfLoweredScript(4.5), -0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StackedScripts,
    testing::Values(
        SpacingQuery{Format::Docx, "word/document.xml",
                     "//w:r[w:rPr/w:vertAlign/@w:val='subscript']/w:rPr/w:spacing/@w:val", 20},
        SpacingQuery{Format::Pptx, "ppt/slides/slide.xml",
                     "//a:r[a:t='s']/a:rPr[@baseline < 0]/@spc", 100}),
    [](const testing::TestParamInfo<SpacingQuery>& info) {
      return ExtensionOf(info.param.format);
    });

/// A scan with its text layer: lines of words that are not painted, in a face that the PDF only
/// names, each word condensed to the width that it has in the picture.
TinyPdf ScannedPage(const std::vector<std::string>& words, int lines) {
  std::string layer = "q 612 0 0 792 0 0 cm /Im Do Q BT /F5 10 Tf 3 Tr ";
  for (int line = 0; line < lines; ++line) {
    layer += "1 0 0 1 72 " + std::to_string(700 - line * 14) + " Tm ";
    for (size_t i = 0; i < words.size(); ++i) {
      const size_t scale = 80 + (i * 7 + static_cast<size_t>(line) * 3) % 11;
      layer += std::to_string(scale) + " Tz (" + words[i] + " ) Tj ";
    }
  }
  TinyPdf pdf;
  pdf.AddPage({.content = layer + "ET",
               .resources = "/XObject << /Im " + pdf.AddImage(1, 1, "C0C0C0") + " >>"});
  return pdf;
}

// A reader draws each run of unpainted text as a group of its own, and a page of such groups, one
// for each word, takes it minutes to print.
TEST(UnpaintedRuns, TakeALineInAFewRunsWithEveryWordInIt) {
  const std::vector<std::string> words = {"A",    "scanned", "page", "of",     "words",
                                          "with", "widths",  "that", "differ", "here"};
  const int lines = 4;
  const XmlDocument document =
      SoundPackage(ScannedPage(words, lines), Format::Docx).Xml("word/document.xml");
  const std::string unpainted = "//w:r[w:rPr/w14:textFill]";
  EXPECT_LE(document.Count(unpainted), 3 * lines);
  std::string line = words.front();
  for (size_t i = 1; i < words.size(); ++i) line += " " + words[i];
  const std::string text = document.Text(unpainted + "/w:t");
  size_t found = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
  EXPECT_EQ(found, lines) << text;
}

// A justified line at one scale keeps it: the gaps between its words, not its letters, carry what
// the line's width adds.
TEST(UnpaintedRuns, KeepTheScaleOfTheirPageWhereItStaysTheSame) {
  TinyPdf pdf;
  pdf.AddPage({.content = "q 612 0 0 792 0 0 cm /Im Do Q BT /F5 10 Tf 3 Tr 94 Tz 1 0 0 1 72 700 Tm "
                          "[(A ) -400 (scanned ) -900 (page ) -300 (of ) -1200 (words)] TJ ET",
               .resources = "/XObject << /Im " + pdf.AddImage(1, 1, "C0C0C0") + " >>"});
  const XmlDocument document = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
  const std::string unpainted = "//w:r[w:rPr/w14:textFill]";
  ASSERT_GT(document.Count(unpainted), 0U);
  EXPECT_EQ(document.Count(unpainted + "[not(w:rPr/w:w[@w:val='94'])]"), 0U);
}

/// A line of `text` in a composite face that the PDF embeds, at 20 points, each character as wide
/// as the face says: "1" half an em, the ideographs and "\uFF05" a whole one.
TinyPdf EastAsianLine(const std::u32string& text) {
  const std::u32string characters = U"1\u65E5\uFF05";
  std::map<char32_t, standalone::OutlineGlyph> glyphs;
  for (const char32_t character : characters) {
    const uint16_t width = character == U'1' ? 500 : 1000;
    const auto right = static_cast<int16_t>(width - 50);
    glyphs[character] = {.contours = {{{50, 0}, {right, 0}, {right, 700}, {50, 700}}},
                         .advance = width};
  }
  const std::string program =
      standalone::WriteTrueType({.family = "Blocks", .ascent = 800, .descent = -200}, glyphs);
  TinyPdf pdf;
  const std::string font =
      AddCompositeFont(pdf, "Blocks", program, "[1 [500 1000 1000]]",
                       "3 beginbfchar <0001> <0031> <0002> <65E5> <0003> <FF05> endbfchar");
  std::string codes;
  for (const char32_t character : text) {
    codes += "000" + std::to_string(characters.find(character) + 1);
  }
  pdf.AddPage({.content = "BT /K1 20 Tf 72 700 Td <" + codes + "> Tj ET", .fonts = "/K1 " + font});
  return pdf;
}

/// In twips: what the runs' spacing takes from the line, summed over their characters.
double SpacingTakenFrom(const XmlDocument& document) {
  double taken = 0;
  const size_t runs = document.Count("//w:r[w:t]");
  for (size_t i = 1; i <= runs; ++i) {
    const std::string run = "(//w:r[w:t])[" + std::to_string(i) + "]";
    const std::string spacing = document.Text(run + "/w:rPr/w:spacing/@w:val");
    if (spacing.empty()) continue;
    taken -= std::stod(spacing) * std::stod(document.Values("string-length(" + run + "/w:t)")[0]);
  }
  return taken;
}

// A reader sets a fifth of an em between ideographs and Latin digits, which the page does not
// have: the line came out wider than on the page and wrapped a character early. East Asian
// punctuation and full-width forms take no such gap.
TEST(EastAsianRuns, GiveBackTheGapsThatAReaderSetsBetweenScripts) {
  const struct {
    std::u32string text;
    int gaps;
  } cases[] = {
      {U"\u65E5\u65E5\u65E5\u65E5\u65E5", 0},
      {U"\u65E5\u65E51\u65E5\u65E5", 2},
      {U"\u65E5\u65E51\uFF05\u65E5", 1},
  };
  for (const auto& test : cases) {
    const XmlDocument document =
        SoundPackage(EastAsianLine(test.text), Format::Docx).Xml("word/document.xml");
    // A fifth of 20 points, in twips.
    EXPECT_NEAR(SpacingTakenFrom(document), test.gaps * 80, 4) << test.gaps;
  }
}

}  // namespace
}  // namespace foliant::test
