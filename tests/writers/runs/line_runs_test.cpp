#include <gmock/gmock.h>

#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/host/convert.h"
#include "writers/runs/line_runs.h"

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

/// A document's reader condenses a character by no more than a sixth of its em, so a run set closer
/// takes the rest from its scale; letters that overlap on the page are moved, and keep their look.
TEST(Condensing, TakesFromTheScaleWhatAReaderDoesNotCondense) {
  struct Case {
    double charSpacing;  ///< In points, at 12 points.
    bool scaled;
  };
  for (const Case test : {Case{-1.5, false}, Case{-3, true}, Case{-9, false}}) {
    const TinyPdf pdf("BT /F1 12 Tf " + std::to_string(test.charSpacing) +
                      " Tc 72 680 Td (condensed words) Tj ET");
    const XmlDocument part = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
    const std::string scale = part.Text("//w:r[contains(w:t, 'condensed')]/w:rPr/w:w/@w:val");
    const std::string spacing =
        part.Text("//w:r[contains(w:t, 'condensed')]/w:rPr/w:spacing/@w:val");
    EXPECT_EQ(!scale.empty() && std::stoi(scale) < 100, test.scaled) << test.charSpacing;
    if (test.scaled) EXPECT_GE(std::stoi(spacing), -40) << test.charSpacing;
  }
}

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

TEST(TabStops, SnapToStopsWithin40TwipsAndNumberAtMost32) {
  std::vector<int32_t> full(RunSink::kMaxTabStops);
  std::iota(full.begin(), full.end(), 0);
  for (int32_t& stop : full) stop = 1000 + 100 * stop;
  struct Case {
    std::vector<int32_t> stops;
    int32_t position;
    std::optional<int32_t> stop;
    std::vector<int32_t> after;
  };
  const Case cases[] = {
      {{}, 720, 720, {720}},
      {{720}, 759, 720, {720}},
      {{720}, 681, 720, {720}},
      {{720}, 760, 760, {720, 760}},
      {{720}, 680, 680, {720, 680}},
      // The comparison goes on with the stop that took the tab's place.
      {{720, 750}, 690, 750, {720, 750}},
      {full, 4200, std::nullopt, full},
      {full, 4120, 4100, full},
  };
  for (const Case& c : cases) {
    Vector<int32_t> stops(c.stops.begin(), c.stops.end());
    EXPECT_EQ(SnapTabStop(stops, c.position), c.stop) << c.position;
    EXPECT_THAT(stops, testing::ElementsAreArray(c.after)) << c.position;
  }
}

}  // namespace
}  // namespace foliant::test
