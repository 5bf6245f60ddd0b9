#include <gmock/gmock.h>

#include "support/host/convert.h"
#include "support/sample_pdfs.h"

namespace foliant::test {
namespace {

using ::testing::IsEmpty;
using ::testing::Not;

/// Where each format keeps a page's words, and how it writes a run that is not to be seen.
struct Layout {
  Format format;
  std::string part;
  std::string run;     ///< A run of text, with `%` for the word that it holds.
  std::string unseen;  ///< A condition on such a run that keeps its letters from showing.
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.part; }

std::string RunWith(const Layout& layout, const std::string& word) {
  std::string query = layout.run;
  query.replace(query.find('%'), 1, word);
  return query;
}

const Layout kLayouts[] = {
    {Format::Docx, "word/document.xml", "//w:r[w:t[contains(., '%')]]",
     "w:rPr/w14:textFill//w14:alpha[@w14:val >= 99000]"},
    {Format::Pptx, "ppt/slides/slide.xml", "//a:r[a:t[contains(., '%')]]", "a:rPr/a:noFill"},
};

class HiddenText : public testing::TestWithParam<Layout> {
 protected:
  XmlDocument Convert(const TinyPdf& pdf) const {
    return SoundPackage(pdf, GetParam().format).Xml(GetParam().part);
  }
  std::vector<std::string> Runs(const XmlDocument& xml, const std::string& word) const {
    return xml.Values(RunWith(GetParam(), word));
  }
  std::vector<std::string> SeenRuns(const XmlDocument& xml, const std::string& word) const {
    return xml.Values(RunWith(GetParam(), word) + "[not(" + GetParam().unseen + ")]");
  }
};

std::string Lines() {
  std::string content;
  for (int i = 0; i < 5; ++i) content += Text(72, 700 - i * 20, "Ordinary line of the page text");
  return content;
}

TEST_P(HiddenText, StaysUnseenWhereTheClipsCutItAway) {
  TinyPdf pdf;
  const std::string form = pdf.AddForm("0 0 400 40", Text(2, 10, "Inside FormOverflowText"));
  pdf.AddPage({.content = Lines() + "q 72 490 100 20 re W n " +
                          Text(74, 495, "Kept OverflowingValue") +
                          "Q q 72 440 40 20 re W n 1 0 0 1 72 440 cm /Fm1 Do Q",
               .resources = "/XObject << /Fm1 " + form + " >>"});
  const XmlDocument xml = Convert(pdf);
  EXPECT_THAT(SeenRuns(xml, "Kept"), Not(IsEmpty()));
  EXPECT_THAT(SeenRuns(xml, "Inside"), Not(IsEmpty()));
  EXPECT_THAT(Runs(xml, "OverflowingValue"), IsEmpty());
  EXPECT_THAT(Runs(xml, "FormOverflowText"), IsEmpty());
}

TEST_P(HiddenText, StaysUnseenUnderAnOpaqueFillPaintedOverIt) {
  TinyPdf pdf;
  pdf.AddPage({.content = Lines() + Text(72, 450, "CoveredSecret") + "1 g 70 445 120 20 re f 0 g " +
                          Text(72, 400, "UnderHalfTone") + "q /Half gs 1 g 70 395 120 20 re f Q " +
                          "1 g 70 345 120 20 re f 0 g " + Text(72, 350, "AboveTheBox"),
               .resources = "/ExtGState << /Half << /ca 0.5 >> >>"});
  const XmlDocument xml = Convert(pdf);
  EXPECT_THAT(Runs(xml, "CoveredSecret"), IsEmpty());
  EXPECT_THAT(SeenRuns(xml, "UnderHalfTone"), Not(IsEmpty()));
  EXPECT_THAT(SeenRuns(xml, "AboveTheBox"), Not(IsEmpty()));
}

TEST_P(HiddenText, ThatIsInvisibleStaysSoAndLeavesTheVisibleCopyShown) {
  const XmlDocument xml =
      Convert(TinyPdf(Lines() + Text(72, 450, "FieldValue") + "3 Tr " +
                      Text(72, 450, "FieldValue") + Text(72, 420, "InvisibleOnly") +
                      Text(300, 450, "OtherValue") + "0 Tr " + Text(300, 450, "OtherValue")));
  EXPECT_THAT(SeenRuns(xml, "InvisibleOnly"), IsEmpty());
  EXPECT_THAT(SeenRuns(xml, "FieldValue"), Not(IsEmpty()));
  EXPECT_THAT(SeenRuns(xml, "OtherValue"), Not(IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(Formats, HiddenText, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& test) {
                           return NameFormat(
                               testing::TestParamInfo<Format>(test.param.format, test.index));
                         });

}  // namespace
}  // namespace foliant::test
