#include <gmock/gmock.h>

#include "support/host/convert.h"
#include "support/sample_pdfs.h"

namespace foliant::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

/// Where each format keeps a page's words, and how it writes a run that is not to be seen.
struct Layout {
  Format format;
  std::string part;
  std::string run;      ///< A run of text, with `%` for the word that it holds.
  std::string unseen;   ///< A condition on such a run that keeps its letters from showing.
  std::string shape;    ///< The properties of a text shape, with `%` for a word of its text.
  std::string picture;  ///< A picture, with `%` for a word that it describes.
  std::string left;     ///< Of a picture: its left edge from that of the page, in EMU.
  std::string width;    ///< Of a picture, in EMU.
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.part; }

std::string With(std::string query, const std::string& word) {
  return query.replace(query.find('%'), 1, word);
}

const Layout kLayouts[] = {
    {Format::Docx, "word/document.xml", "//w:r[w:t[contains(., '%')]]",
     "w:rPr/w14:textFill//w14:alpha[@w14:val >= 99000]",
     "//wps:wsp[.//w:t[contains(., '%')]]/wps:spPr", "//wp:anchor[wp:docPr[contains(@descr, '%')]]",
     "wp:positionH/wp:posOffset", "wp:extent/@cx"},
    {Format::Pptx, "ppt/slides/slide.xml", "//a:r[a:t[contains(., '%')]]", "a:rPr/a:noFill",
     "//p:sp[.//a:t[contains(., '%')]]/p:spPr", "//p:pic[p:nvPicPr/p:cNvPr[contains(@descr, '%')]]",
     "p:spPr/a:xfrm/a:off/@x", "p:spPr/a:xfrm/a:ext/@cx"},
};

class HiddenText : public testing::TestWithParam<Layout> {
 protected:
  XmlDocument Convert(const TinyPdf& pdf) const {
    return SoundPackage(pdf, GetParam().format).Xml(GetParam().part);
  }
  std::vector<std::string> Runs(const XmlDocument& xml, const std::string& word) const {
    return xml.Values(With(GetParam().run, word));
  }
  std::vector<std::string> SeenRuns(const XmlDocument& xml, const std::string& word) const {
    return xml.Values(With(GetParam().run, word) + "[not(" + GetParam().unseen + ")]");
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

std::string Drawn(std::string_view matrix, std::string_view words) {
  return "BT /F1 14 Tf " + std::string(matrix) + " Tm (" + std::string(words) + ") Tj ET ";
}

constexpr double kEmuPerPoint = 12700;

TEST_P(HiddenText, StaysUnpaintedUnderPicturesOfMirroredGlyphsWhileTurnedTextIsShown) {
  const Layout& layout = GetParam();
  const std::string content = Text(72, 720, "Upright words on the page") +
                              Drawn("-1 0 0 1 400 600", "Mirrored left to right") +
                              Drawn("1 0 0 -1 100 400", "Mirrored top to bottom") +
                              Drawn("-1 0 0 -1 400 300", "Upside down words");
  const XmlDocument xml = Convert(TinyPdf(content));
  EXPECT_THAT(SeenRuns(xml, "Upright"), Not(IsEmpty()));
  EXPECT_THAT(SeenRuns(xml, "Upside"), Not(IsEmpty()));
  // The pictures show the mirrored glyphs; the text stays, to be found and copied.
  EXPECT_THAT(SeenRuns(xml, "Mirrored"), IsEmpty());

  // Upside down is a half turn, which a reader shows, of a box that is not flipped.
  const std::string turned = With(layout.shape, "Upside");
  EXPECT_EQ(xml.Text(turned + "/a:xfrm/@rot"), "10800000");
  EXPECT_THAT(xml.Values(turned + "/a:xfrm[@flipH = '1' or @flipV = '1']"), IsEmpty());

  // The line that is mirrored left to right runs left from its origin.
  const struct {
    std::string words;
    std::string last;
    double origin;
    bool runsLeft;
  } kMirrored[] = {{"Mirrored left to right", "right", 400, true},
                   {"Mirrored top to bottom", "bottom", 100, false}};
  for (const auto& [words, last, origin, runsLeft] : kMirrored) {
    SCOPED_TRACE(words);
    EXPECT_THAT(Runs(xml, last), Not(IsEmpty()));
    const std::string picture = With(layout.picture, words);
    ASSERT_THAT(xml.Values(picture), SizeIs(1));
    EXPECT_THAT(xml.Text(picture + "//@descr"), HasSubstr(words));
    const double left = std::stod(xml.Text(picture + "/" + layout.left)) / kEmuPerPoint;
    const double width = std::stod(xml.Text(picture + "/" + layout.width)) / kEmuPerPoint;
    EXPECT_NEAR(runsLeft ? left + width : left, origin, 4);
    EXPECT_GT(width, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, HiddenText, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& test) {
                           return NameFormat(
                               testing::TestParamInfo<Format>(test.param.format, test.index));
                         });

}  // namespace
}  // namespace foliant::test
