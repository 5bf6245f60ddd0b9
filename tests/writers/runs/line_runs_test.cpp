#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "support/host/convert.h"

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

}  // namespace
}  // namespace foliant::test
