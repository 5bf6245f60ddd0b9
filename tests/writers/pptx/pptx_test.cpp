/*
 * Converts small hand-made PDFs to PPTX with SoundPackage and queries the parts of the resulting
 * package by XPath. Most tests convert a single page and read the slide stored under kSlide, while
 * the first one selects pages and gets numbered slide names instead. Text passed to the PDF
 * helpers is placed in points from the lower left corner, and the expected values are the same
 * lengths in DrawingML units, 12700 to the point. Where text becomes a picture, the tests count
 * the media or measure the PNG itself.
 */
#include <gmock/gmock.h>

#include "support/host/convert.h"
#include "support/sample_pdfs.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr const char* kSlide = "ppt/slides/slide.xml";

// A PNG keeps its width big-endian in bytes 16 to 19. The low two suffice for widths up to 65535,
// and the casts keep bytes above 127 from turning negative where char is signed.
uint32_t PngWidth(const PackageReader& package) {
  const std::string& png = package.Content(package.Names("ppt/media/").at(0));
  return static_cast<uint8_t>(png.at(18)) * 256U + static_cast<uint8_t>(png.at(19));
}

TEST(Presentation, HasASlideForEachSelectedPageAndTheSizeOfTheLargest) {
  TinyPdf pdf(Text(72, 700, "first"));
  pdf.AddPage({.width = 300, .height = 400, .rotation = 90}).AddPage({.width = 100, .height = 350});
  const PackageReader package =
      SoundPackage(pdf, Format::Pptx, {.selection = SelectedPages{{1, 2}}});

  const XmlDocument presentation = package.Xml("ppt/presentation.xml");
  // The selection is zero-based, so {1, 2} leaves out the first page, and relationship ids and
  // slide names keep the number that a page has in the PDF.
  EXPECT_THAT(presentation.Values("//p:sldId/@r:id"), ElementsAre("R10025", "R10026"));
  EXPECT_EQ(package.Target("ppt/presentation.xml", "R10026"), "ppt/slides/slide3.xml");
  // Width and height are each the largest on their own. The rotated page shows as 400 by 300 and
  // the other is 100 by 350, which gives 400 * 12700 = 5080000 and 350 * 12700 = 4445000.
  EXPECT_THAT(presentation.Values("//p:sldSz/@cx | //p:sldSz/@cy"),
              ElementsAre("5080000", "4445000"));
  EXPECT_FALSE(package.Has(kSlide));
}

TEST(Slide, WritesAParagraphAsOneBoxWithALineEach) {
  const TinyPdf pdf(Text(72, 700, "The first line of a paragraph") +
                    Text(72, 686, "and the second line of it & all") + " 1 0 0 rg " +
                    Text(300, 300, "Red", 20, "F2"));
  const XmlDocument slide = SoundPackage(pdf, Format::Pptx).Xml(kSlide);
  EXPECT_THAT(slide.Values("//p:sp[1]//a:p"),
              ElementsAre("The first line of a paragraph", "and the second line of it & all"));
  // Baselines at 700 and 686 are 14 points apart, which is 1400 in hundredths of a point.
  EXPECT_THAT(slide.Values("//a:lnSpc/a:spcPts/@val"), ElementsAre("1400"));
  EXPECT_EQ(slide.Text("//p:sp[1]//a:off/@x"), "914400");
  EXPECT_EQ(slide.Text("//a:r[a:rPr[@sz=2000][@b=1]/a:solidFill/a:srgbClr/@val='FF0000']"), "Red");
}

TEST(Slide, TurnsABoxWithItsTextAndMakesWideGapsTabs) {
  const XmlDocument turned =
      SoundPackage(TinyPdf("0 1 -1 0 300 300 cm " + Text(0, 0, "upward")), Format::Pptx)
          .Xml(kSlide);
  // The matrix turns the text a quarter counterclockwise, while DrawingML counts clockwise in
  // 60000ths of a degree: -90 * 60000.
  EXPECT_EQ(turned.Text("//p:sp//a:xfrm/@rot"), "-5400000");

  const XmlDocument tabbed =
      SoundPackage(TinyPdf(Text(72, 700, "Name") + Text(172, 700, "Ann")), Format::Pptx)
          .Xml(kSlide);
  EXPECT_THAT(tabbed.Text("//a:t"), testing::MatchesRegex("Name ?\tAnn"));
  // The second word starts 172 - 72 = 100 points after the first, or 1270000 units; the tolerance
  // is below a tenth of a point.
  EXPECT_NEAR(std::stod(tabbed.Text("//a:tab/@pos")), 1270000, 1000);
}

TEST(Slide, SetsVerticalWritingInAnUprightBoxOfVerticalLines) {
  for (const bool byFont : {true, false}) {
    const XmlDocument slide = SoundPackage(VerticalPdf(byFont), Format::Pptx).Xml(kSlide);
    EXPECT_EQ(slide.Text("//p:sp//a:bodyPr/@vert"), "eaVert") << byFont;
    // The vertical setting alone makes the lines run downwards, so a rotation of the box would
    // turn them a second time.
    EXPECT_EQ(slide.Text("//p:sp//a:xfrm/@rot"), "0");
    EXPECT_EQ(slide.Count("//p:sp[p:txBody]"), 1);
    EXPECT_THAT(slide.Values("//a:p"),
                testing::ElementsAre(testing::StartsWith("縦書きの文章二行目"),
                                     testing::StartsWith("二行目PDF文章")));
  }
}

TEST(Slide, ReadsALineInTheDirectionOfItsFirstLetter) {
  TinyPdf pdf;
  const std::string hebrew = pdf.AddHebrewFont();
  pdf.AddPage({.content = Text(72, 700, "Name") + Text(110, 700, "AB", 12, "F9") +
                          Text(72, 600, "AB BA", 12, "F9"),
               .fonts = "/F9 " + hebrew});
  const XmlDocument slide = SoundPackage(pdf, Format::Pptx).Xml(kSlide);
  // The mixed line starts with Latin letters and so gets no direction, although Hebrew follows.
  // Direction belongs to the paragraph, never to a run.
  EXPECT_THAT(slide.Values("//a:p[contains(., 'Name')]/a:pPr/@rtl"), testing::IsEmpty());
  EXPECT_THAT(slide.Values("//a:p[not(contains(., 'Name'))]/a:pPr/@rtl"), ElementsAre("1"));
  EXPECT_EQ(slide.Count("//a:rPr/@rtl"), 0U);
}

TEST(Slide, ShowsLinkedTextInItsOwnColour) {
  TinyPdf pdf;
  pdf.AddPage({.content = "0 0 0.5 rg " + Text(100, 700, "linked", 10, "F5"),
               .annotations = "<< /Subtype /Link /Rect [99 698 137 708] /A << /S /URI /URI "
                              "(http://a.b) >> >>"});
  const XmlDocument slide = SoundPackage(pdf, Format::Pptx).Xml(kSlide);
  const std::string run = "//a:r[a:rPr/a:hlinkClick]";
  EXPECT_EQ(slide.Text(run + "/a:t"), "linked");
  EXPECT_EQ(slide.Text(run + "/a:rPr/a:solidFill/a:srgbClr/@val"), "000080");
  // This extension value makes the link use the run's own colour rather than the hyperlink colour
  // of the theme. Matching by local name avoids depending on its namespace prefix.
  EXPECT_EQ(slide.Text(run + "//*[local-name()='hlinkClr']/@val"), "tx");
}

TEST(Slide, ShowsTextAsItsOptionsSay) {
  struct Case {
    OptionValues options;
    const char* text;
    size_t shapes;
    size_t pictures;
  };
  // The page holds two letters and a filled square, so 3 shapes mean that each letter became a
  // curve, while 1 shape beside 1 picture means that only the text was rendered.
  const std::vector<Case> cases{
      {{}, "Hi", 1, 0},
      {{{"TextConvertMode", "1"}}, "", 3, 0},
      {{{"TextConvertMode", "2"}}, "", 1, 1},
      {{{"PageToImage", "true"}}, "", 0, 1},
      {{{"AllowSubstitution", "false"}}, "", 3, 0},
      {{{"AllowSubstitution", "false"}, {"AllowCurves", "false"}}, "", 1, 1},
  };
  const TinyPdf pdf(Text(72, 700, "Hi") + " 100 100 50 50 re f");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    const XmlDocument slide = SoundPackage(pdf, Format::Pptx, {.options = c.options}).Xml(kSlide);
    EXPECT_EQ(slide.Text("//a:t"), c.text);
    EXPECT_EQ(slide.Count("//a:custGeom"), c.shapes);
    EXPECT_EQ(slide.Count("//p:pic"), c.pictures);
  }
}

TEST(Slide, RendersAtTheResolutionForTextOrAtTheCommonOne) {
  const TinyPdf pdf(Text(72, 700, "0123456789", 12, "F5"));
  const auto width = [&](OptionValues options) {
    return PngWidth(SoundPackage(pdf, Format::Pptx, {.options = std::move(options)}));
  };
  // At 288 DPI a point takes four pixels, at 72 DPI one. Both pictures are about as wide as the
  // text, so even the picture of a page is cut to what is painted on it.
  EXPECT_NEAR(width({{"TextConvertMode", "2"}, {"DPIText", "288"}, {"DPICommon", "72"}}), 4 * 74,
              16);
  EXPECT_NEAR(width({{"PageToImage", "true"}, {"DPIText", "288"}, {"DPICommon", "72"}}), 74, 4);
}

TEST(Slide, KeepsTheTextOfARenderedFormExactlyOnce) {
  TinyPdf pdf;
  const std::string form = pdf.AddForm("0 0 200 50", Text(10, 20, "inside"));
  pdf.AddPage(
      {.content = "/G gs /Fm Do",
       .resources = "/XObject << /Fm " + form + " >> /ExtGState << /G << /BM /Multiply >> >>"});
  // Text joins all matches, so a second copy beside the rendered form would show up as a longer
  // string.
  EXPECT_EQ(SoundPackage(pdf, Format::Pptx).Xml(kSlide).Text("//a:t"), "inside");
  EXPECT_THAT(
      SoundPackage(pdf, Format::Pptx, {.options = {{"TextConvertMode", "2"}}}).Names("ppt/media/"),
      SizeIs(1));
}

}  // namespace
}  // namespace foliant::test
