#include <gmock/gmock.h>

#include "support/host/convert.h"

namespace foliant::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

/// Where each format keeps a page's text, its text shapes and its pictures.
struct Layout {
  Format format;
  std::string part;
  std::string run;      ///< A run of text, with `%` for a word that it holds.
  std::string unseen;   ///< A condition on such a run that keeps its letters from showing.
  std::string shape;    ///< A text shape, with `%` for a word of its text.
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

class MirroredText : public testing::TestWithParam<Layout> {};

std::string Drawn(std::string_view matrix, std::string_view words) {
  return "BT /F1 14 Tf " + std::string(matrix) + " Tm (" + std::string(words) + ") Tj ET ";
}

constexpr double kEmuPerPoint = 12700;

TEST_P(MirroredText, BecomesAPictureThatKeepsItsTextWhileTurnedTextStaysText) {
  const Layout& layout = GetParam();
  const std::string content = Text(72, 720, "Upright words on the page") +
                              Drawn("-1 0 0 1 400 600", "Mirrored left to right") +
                              Drawn("1 0 0 -1 100 400", "Mirrored top to bottom") +
                              Drawn("-1 0 0 -1 400 300", "Upside down words");
  const XmlDocument xml = SoundPackage(TinyPdf(content), layout.format).Xml(layout.part);

  const auto seen = [&](const std::string& word) {
    return xml.Values(With(layout.run, word) + "[not(" + layout.unseen + ")]");
  };
  EXPECT_THAT(seen("Upright"), Not(IsEmpty()));
  EXPECT_THAT(seen("Upside"), Not(IsEmpty()));
  // The pictures show the mirrored glyphs; the text stays, to be found and copied.
  EXPECT_THAT(seen("Mirrored"), IsEmpty());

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
    EXPECT_THAT(xml.Values(With(layout.run, last)), Not(IsEmpty()));
    const std::string picture = With(layout.picture, words);
    ASSERT_THAT(xml.Values(picture), SizeIs(1));
    EXPECT_THAT(xml.Text(picture + "//@descr"), HasSubstr(words));
    const double left = std::stod(xml.Text(picture + "/" + layout.left)) / kEmuPerPoint;
    const double width = std::stod(xml.Text(picture + "/" + layout.width)) / kEmuPerPoint;
    EXPECT_NEAR(runsLeft ? left + width : left, origin, 4);
    EXPECT_GT(width, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, MirroredText, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& test) {
                           return NameFormat(
                               testing::TestParamInfo<Format>(test.param.format, test.index));
                         });

}  // namespace
}  // namespace foliant::test
