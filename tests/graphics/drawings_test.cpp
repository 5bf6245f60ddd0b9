/*
 * Converts small PDFs, built in memory from content streams, and queries the resulting slide or
 * document XML with XPath. SlideOf gives the slide, FrameOf turns the numbers of its drawing back
 * into points, and ShapeCount makes one count comparable between the two formats. Frames are
 * measured from the top left while PDF counts y upwards, so on a page 792 points high a box whose
 * top is at y 640 is expected at 792 - 640 = 152. The first tests check where a single drawing
 * lands; the later ones check which paths or pictures may be joined without changing what the page
 * shows.
 */
#include <gmock/gmock.h>

#include "support/host/convert.h"

namespace foliant::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
using testing::SizeIs;

constexpr const char* kSlide = "ppt/slides/slide.xml";

XmlDocument SlideOf(const TinyPdf& pdf) { return SoundPackage(pdf, Format::Pptx).Xml(kSlide); }

/// The frame of the only drawing, in points: left, top, width and height; then degrees and the
/// flip.
std::vector<double> FrameOf(const XmlDocument& slide) {
  // The file holds lengths in EMU, 12700 to a point, and angles in 60000ths of a degree. at(0)
  // throws when an attribute is absent, so rot and flipV have to be written even when they are 0.
  const auto read = [&](const char* path) {
    return std::stod(slide.Values(std::string("//p:spPr/a:xfrm/") + path).at(0));
  };
  return {read("a:off/@x") / 12700,  read("a:off/@y") / 12700, read("a:ext/@cx") / 12700,
          read("a:ext/@cy") / 12700, read("@rot") / 60000,     read("@flipV")};
}

// The image is added once, before the loop, and the pages refer to that same object; the test that
// counts stored media files depends on this. The other resources are a half transparent state and
// an axial shading, ready for content that names /Half or /Sh.
TinyPdf WithResources(const std::string& content, int pages = 1, int rotation = 0) {
  TinyPdf pdf;
  const std::string resources = "/XObject << /Im " + pdf.AddImage(2, 1, "FF0000 0000FF") +
                                " >> /ExtGState << /Half << /ca 0.5 >> >> /Shading << /Sh << "
                                "/ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 600 0]"
                                " /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >>";
  for (int i = 0; i < pages; ++i)
    pdf.AddPage({.content = content, .rotation = rotation, .resources = resources});
  return pdf;
}

TEST(Drawings, LandWhereTheyWere) {
  struct Case {
    const char* content;
    const char* element;
    std::vector<double> frame;
    // The wider 2.05 of some cases leaves room for a margin around a rendered area. One point on
    // each side, as the test of joined strips expects, moves an edge by 1 and changes an extent by
    // 2.
    double tolerance = 0.05;
    int pageRotation = 0;
  };
  // A turned picture is described by its unturned frame about the same centre. In the second case
  // the image covers x 60 to 100 and y 600 to 680, so its centre is 80 from the left and 792 - 640
  // = 152 from the top; a frame of 80 by 40 around it starts at 40, 132. The curve peaks at y 630,
  // yet its frame is 40 high, because the control points at y 640 count towards it. The path that
  // crosses itself is expected as a picture, not as a shape.
  const std::vector<Case> cases{
      {"80 0 0 40 100 600 cm /Im Do", "p:pic", {100, 152, 80, 40, 0, 0}},
      {"0 80 -40 0 100 600 cm /Im Do", "p:pic", {40, 132, 80, 40, -90, 0}},
      {"80 0 0 -40 100 600 cm /Im Do", "p:pic", {100, 192, 80, 40, 0, 1}},
      {"80 0 0 40 100 600 cm /Im Do", "p:pic", {580, 120, 80, 40, 90, 0}, 0.05, 90},
      {"100 600 40 40 re W n 80 0 0 40 100 600 cm /Im Do", "p:pic", {100, 152, 40, 40, 0, 0}, 2.05},
      {"100 600 80 40 re W n /Sh sh", "p:pic", {100, 152, 80, 40, 0, 0}, 2.05},
      {"100 600 m 180 640 l 180 600 l 100 640 l f", "p:pic", {100, 152, 80, 40, 0, 0}, 2.05},
      {"100 600 m 100 640 180 640 180 600 c S", "p:sp", {100, 152, 80, 40, 0, 0}},
      {"2 0 0 2 0 0 cm 50 300 40 20 re f", "p:sp", {100, 152, 80, 40, 0, 0}},
      // A slide's shape has no least extent, unlike a document's: a straight line has no width.
      {"100 600 m 180 600 l S", "p:sp", {100, 192, 80, 0, 0, 0}, 0.001},
      {"100 600 m 100 640 l S", "p:sp", {100, 152, 0, 40, 0, 0}, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const XmlDocument slide = SlideOf(WithResources(c.content, 1, c.pageRotation));
    // A fatal check, since FrameOf reads the first match and would throw on a slide without a
    // drawing.
    ASSERT_EQ(slide.Count(std::string("//") + c.element), 1U);
    EXPECT_THAT(FrameOf(slide), Pointwise(DoubleNear(c.tolerance), c.frame));
  }
}

TEST(Shapes, KeepTheirPenAndColours) {
  const XmlDocument slide = SlideOf(
      TinyPdf("1 0 0 RG 0 0 1 rg 2 w 1 J 2 j [6 2] 0 d 100 600 m 100 640 180 640 180 600 c B"));
  // The fill is written before the outline, so the colour of rg comes first and that of RG second.
  EXPECT_THAT(slide.Values("//p:spPr//a:srgbClr/@val"), ElementsAre("0000FF", "FF0000"));
  // The pen of 2 points is 25400 EMU wide. Dashes are given relative to the pen in thousandths of
  // a percent: 6 / 2 is three widths, 300000, and the gap of 2 / 2 is one, 100000.
  EXPECT_THAT(slide.Values("//a:ln/@w | //a:ln/@cap | //a:ds/@*"),
              ElementsAre("25400", "rnd", "300000", "100000"));
  EXPECT_EQ(slide.Count("//a:ln/a:bevel"), 1U);
  // Path points are counted from the top of the frame. Both control points lie on its upper edge,
  // and the end of the curve is 40 points lower: 40 * 12700 = 508000.
  EXPECT_THAT(slide.Values("//a:cubicBezTo/a:pt/@y"), ElementsAre("0", "0", "508000"));
}

TEST(Shapes, ThatPaintNothingAreLeftOutAndTheRestIsWritten) {
  // The first two matrices have no inverse: one sends the whole path to a single point, the other
  // flattens the rectangle onto a line. Only the last rectangle has an area to show, and the two
  // before it must not make the conversion fail.
  const TinyPdf pdf(
      "q 0 0 0 0 50 50 cm 0 0 m 10 10 l S Q q 1 1 1 1 50 50 cm 0 0 10 10 re f Q 100 600 80 40 re "
      "f");
  EXPECT_EQ(SlideOf(pdf).Count("//p:sp"), 1U);
  EXPECT_EQ(SoundPackage(pdf, Format::Docx).Xml("word/document.xml").Count("//wps:wsp"), 1U);
}

TEST(Shapes, ThatReachFarStayWithinWhatTheFormatsHold) {
  // This lies some three million EMU below the largest signed 32-bit integer.
  constexpr long long kMaxEmu = 2144368964;
  const TinyPdf pdf(
      "100 100 m 99999999999999999999 100 l S q 1 0 0 1 99999999999 0 cm 0 0 m 10 10 l S Q");
  for (const auto& [format, part] :
       {std::pair{Format::Pptx, kSlide}, {Format::Docx, "word/document.xml"}}) {
    const XmlDocument xml = SoundPackage(pdf, format).Xml(part);
    const std::vector<std::string> values =
        xml.Values("//a:off/@* | //a:ext/@cx | //a:ext/@cy | //a:pt/@*");
    // Without this the loop below would pass on a file that holds no coordinates at all.
    ASSERT_THAT(values, testing::Not(testing::IsEmpty()));
    // Values are read as 64 bits, so one that is past 32 bits fails the comparison and is printed
    // instead of throwing.
    for (const std::string& value : values) EXPECT_LE(std::abs(std::stoll(value)), kMaxEmu);
  }
}

/// A filled square of 4 points at (x, y).
std::string Marker(int x, int y) {
  // The path starts at the lower left corner, which is the point that the tests read back from
  // a:moveTo. The closing line break lets markers be strung together.
  return (std::ostringstream() << x << ' ' << y << " m " << x + 4 << ' ' << y << " l " << x + 4
                               << ' ' << y + 4 << " l " << x << ' ' << y + 4 << " l h f\n")
      .str();
}

/// Of drawn outlines; text boxes do not count.
size_t ShapeCount(const TinyPdf& pdf, Format format) {
  // A text box on a slide is a p:sp as well, so the presence of a custom geometry tells the
  // outlines apart.
  return format == Format::Pptx
             ? SlideOf(pdf).Count("//p:sp[p:spPr/a:custGeom]")
             : SoundPackage(pdf, format).Xml("word/document.xml").Count("//wps:spPr/a:custGeom");
}

TEST(Shapes, OfPathsThatArePaintedAlikeOneAfterTheOtherAreOne) {
  std::string markers = "1 0 0 rg\n";
  // The markers are 4 points wide and 10 apart, so no two of them touch.
  for (int i = 0; i < 40; ++i) markers += Marker(100 + 10 * i, 400 + 20 * (i % 5));
  const TinyPdf pdf(markers);
  const XmlDocument document = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
  EXPECT_EQ(document.Count("//wps:wsp"), 1U);
  EXPECT_EQ(document.Count("//wps:wsp//a:path"), 40U);
  const XmlDocument slide = SlideOf(pdf);
  EXPECT_EQ(slide.Count("//p:sp"), 1U);
  EXPECT_EQ(slide.Count("//p:sp//a:path"), 40U);

  // Each path keeps its place within the frame of all.
  const XmlDocument two = SlideOf(TinyPdf(Marker(100, 600) + Marker(200, 650)));
  // The markers span x 100 to 204 and y 600 to 654, which gives 104 by 54 with the top at 792 -
  // 654 = 138. The second starts 100 points from the left and 654 - 650 = 4 from the top: 1270000
  // and 50800 EMU. The first starts at the left edge, 54 points down: 685800.
  EXPECT_THAT(FrameOf(two), Pointwise(DoubleNear(0.05), {100, 138, 104, 54, 0, 0}));
  EXPECT_THAT(two.Values("//a:path[2]/a:moveTo/a:pt/@*"), ElementsAre("1270000", "50800"));
  EXPECT_THAT(two.Values("//a:path[1]/a:moveTo/a:pt/@*"), ElementsAre("0", "685800"));

  // Markers drawn each at its own origin join too, and each stays where it is drawn.
  const std::string moved =
      "q 1 0 0 1 100 600 cm " + Marker(0, 0) + "Q q 1 0 0 1 200 650 cm " + Marker(0, 0) + "Q";
  // Both paths have the same numbers in the content and differ only in the matrix, so the offset
  // of each has to reach its points before they share a frame.
  const XmlDocument apart = SlideOf(TinyPdf(moved));
  EXPECT_EQ(apart.Count("//p:sp//a:path"), 2U);
  EXPECT_THAT(FrameOf(apart), Pointwise(DoubleNear(0.05), {100, 138, 104, 54, 0, 0}));
  EXPECT_THAT(apart.Values("//a:path[2]/a:moveTo/a:pt/@*"), ElementsAre("1270000", "50800"));
  EXPECT_EQ(SoundPackage(TinyPdf(moved), Format::Docx)
                .Xml("word/document.xml")
                .Count("//wps:wsp//a:path"),
            2U);
}

TEST(Shapes, OfPathsThatPaintOtherwiseOrLieOverWhatCameBetweenStayApart) {
  struct Case {
    const char* why;
    std::string content;
    size_t docxShapes;
    size_t pptxShapes;
  };
  const std::string a = Marker(100, 600);
  const std::string b = Marker(120, 600);
  // Joining paints the later marker at the place of the earlier one, which is wrong when something
  // in between lies under the later marker. A picture at 300, 300 is clear of both markers, but
  // one at 118, 598 would then cover the second, so that stays apart. The black frame is a shape
  // of its own, yet the markers still join, as the order of equal colours cannot be seen. In the
  // last case the W starts over the first marker; the document then needs two shapes, while one is
  // enough on the slide.
  const std::vector<Case> cases{
      {"colour", "1 0 0 rg " + a + "0 0 1 rg " + b, 2, 2},
      {"alpha", a + "/Half gs " + b, 2, 2},
      {"pen", "1 w 100 600 m 104 604 l S 2 w 120 600 m 124 604 l S", 2, 2},
      {"scale", "q " + a + "Q q 2 0 0 2 0 0 cm " + Marker(60, 300) + "Q", 2, 2},
      {"clips that leave them whole",
       "q 0 0 300 700 re W n " + a + "Q q 0 0 400 700 re W n " + b + "Q", 1, 1},
      {"text between", a + Text(300, 300, "Word") + b, 1, 1},
      {"picture between", a + "q 10 0 0 10 300 300 cm /Im Do Q " + b, 1, 1},
      {"picture under the later", a + "q 10 0 0 10 118 598 cm /Im Do Q " + b, 2, 2},
      {"fill under the later", a + "1 0 0 rg 115 595 20 20 re f 0 g " + b, 3, 3},
      {"frame of their colour under the later", a + "0 G 115 595 20 20 re S " + b, 2, 2},
      {"behind text", a + b + Text(98, 602, "W"), 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The resources are needed for the cases that use /Half and /Im.
    const TinyPdf pdf = WithResources(c.content);
    EXPECT_EQ(ShapeCount(pdf, Format::Docx), c.docxShapes);
    EXPECT_EQ(ShapeCount(pdf, Format::Pptx), c.pptxShapes);
  }
}

TEST(Shapes, OfPathsThatLieInALinkKeepTheLinkToThemselves) {
  // Three markers alike; the page's only link holds the last.
  TinyPdf pdf;
  // The link covers x 295 to 310 and y 595 to 610, and so holds the marker at 300, 600 but neither
  // of the others.
  pdf.AddPage({.content = Marker(100, 600) + Marker(120, 600) + Marker(300, 600),
               .annotations = "<< /Subtype /Link /Rect [295 595 310 610] /A << /S /URI /URI "
                              "(https://example.org/) >> >>"});
  const XmlDocument slide = SlideOf(pdf);
  EXPECT_EQ(slide.Count("//p:sp[p:spPr/a:custGeom]"), 2U);
  // One path inside the linked shape shows that the link did not spread to the two markers that
  // were joined.
  EXPECT_EQ(slide.Count("//p:sp[p:nvSpPr/p:cNvPr/a:hlinkClick]//a:path"), 1U);
  const XmlDocument document = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
  EXPECT_EQ(document.Count("//wps:wsp"), 2U);
  EXPECT_EQ(document.Count("//wp:docPr[a:hlinkClick]"), 1U);
}

TEST(Shapes, OfADrawingOfOnePaintAreOneWhateverIsPaintedBetween) {
  // Strokes of one pen over the page, with labels beside them and boxes of another colour below,
  // each painted among them.
  std::ostringstream content;
  content << "0.5 w\n";
  for (int i = 0; i < 3000; ++i) {
    // The strokes form 60 columns and 50 rows, 5 by 6 points in steps of 6 by 8, so they never
    // meet. They end at x 419, left of the labels at 450, and start at y 300, above the boxes,
    // which end at 120. Two shapes are left: the strokes and the boxes.
    const int x = 60 + (i % 60) * 6;
    const int y = 300 + (i / 60) * 8;
    content << x << ' ' << y << " m " << x + 5 << ' ' << y + 6 << " l S\n";
    if (i % 300 == 0) content << Text(450, 300 + i / 10, "Label");
    if (i % 500 == 0) content << "0 0 1 rg " << 60 + i / 10 << " 100 20 20 re f 0 g\n";
  }
  const TinyPdf pdf = WithResources(content.str());
  EXPECT_EQ(ShapeCount(pdf, Format::Docx), 2U);
  EXPECT_EQ(ShapeCount(pdf, Format::Pptx), 2U);
}

TEST(Pictures, OfNeighboursThatMustBeRenderedAreOneWhateverTextLiesBetween) {
  // A table of cells that blend with the page, each painted before its text.
  std::ostringstream content;
  content << "/Mul gs\n";
  for (int row = 0; row < 20; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int x = 100 + (80 * column);
      const int y = 700 - (20 * row);
      // The 100 cells touch and alternate between two colours. Black is set again before the text,
      // so that a cell's colour does not carry over to its label.
      content << (row + column) % 2 << " 0.8 1 rg " << x << ' ' << y << " 80 20 re f 0 g\n"
              << Text(x + 4, y + 6, "Value", 9);
    }
  }
  TinyPdf pdf;
  pdf.AddPage({.content = content.str(), .resources = "/ExtGState << /Mul << /BM /Multiply >> >>"});
  const PackageReader document = SoundPackage(pdf, Format::Docx);
  EXPECT_EQ(document.Xml("word/document.xml").Count("//pic:pic"), 1U);
  EXPECT_EQ(SlideOf(pdf).Count("//p:pic"), 1U);
  // The text stays text, in front of the picture.
  EXPECT_THAT(document.Xml("word/document.xml").Values("//wp:anchor/@behindDoc"), ElementsAre("1"));
  EXPECT_EQ(document.Xml("word/document.xml").Count("//w:t[contains(., 'Value')]"), 100U);
}

TEST(Pictures, OfWhatMixesWithTheTextUnderItLieUnderThatText) {
  // A reader shows the picture as it is, which would hide the title that the PDF lets through.
  TinyPdf pdf;
  // The mask is a form of the page's size in middle grey; used by luminosity, it lets about half
  // of the paint through.
  const std::string mask = pdf.AddForm("0 0 612 792", "0.5 g 0 0 612 792 re f");
  const std::string states =
      "/ExtGState << /Mul << /BM /Multiply >> /Soft << /SMask << "
      "/S /Luminosity /G " +
      mask + " >> >> >>";
  for (const std::string state : {"/Mul", "/Soft"}) {
    pdf.AddPage({.content = Text(72, 700, "Highlighted title", 20) + "q " + state +
                            " gs 1 1 0 rg 70 695 200 26 re f Q",
                 .resources = states});
  }
  const XmlDocument document = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
  EXPECT_EQ(document.Count("//pic:pic"), 2U);
  EXPECT_THAT(document.Values("//wp:anchor/@behindDoc"), ElementsAre("1", "1"));
}

TEST(Pictures, OfNeighbouringStencilsAreOne) {
  // The rules of a line drawn as stencils of one pixel, as some typesetters draw them.
  std::string content;
  for (int i = 0; i < 20; ++i) {
    // Each stencil is a single sample of 0, which an image mask paints, scaled to 10 by 10 points.
    // The next starts where it ends, so the row runs unbroken from x 100 to 300.
    content += "q 10 0 0 10 " + std::to_string(100 + (10 * i)) +
               " 600 cm BI /W 1 /H 1 /IM true /F /AHx ID 00> EI Q\n";
  }
  const TinyPdf pdf(content);
  EXPECT_EQ(SoundPackage(pdf, Format::Docx).Xml("word/document.xml").Count("//pic:pic"), 1U);
  EXPECT_EQ(SlideOf(pdf).Count("//p:pic"), 1U);
}

TEST(Pictures, OfOneImageAreStoredOnce) {
  const TinyPdf pdf = WithResources("80 0 0 40 100 600 cm /Im Do", 3);
  EXPECT_THAT(SoundPackage(pdf, Format::Pptx).Names("ppt/media/"), SizeIs(1));

  const PackageReader document = SoundPackage(pdf, Format::Docx);
  EXPECT_THAT(document.Names("word/media/"), SizeIs(1));
  // The three pages keep a picture each, although they share one stored file.
  EXPECT_EQ(document.Xml("word/document.xml").Count("//pic:pic"), 3U);
  EXPECT_THAT(SoundPackage(pdf, Format::Docx, {.options = {{"IncludeImages", "false"}}})
                  .Names("word/media/"),
              SizeIs(0));
}

TEST(Pictures, JoinTheStripsOfAnImage) {
  const XmlDocument slide =
      SlideOf(WithResources("q 80 0 0 40 100 600 cm /Im Do Q 80 0 0 40 100 560 cm /Im Do"));
  ASSERT_EQ(slide.Count("//p:pic"), 1U);
  // The strips meet at y 600 and together cover 80 by 80 points from 100, 152. The joined picture
  // has one point more on each side, hence 99, 151 and 82.
  EXPECT_THAT(FrameOf(slide), Pointwise(DoubleNear(0.05), {99, 151, 82, 82, 0, 0}));
}

TEST(Forms, PassOnTheirMatrixAndOpacity) {
  TinyPdf pdf;
  const std::string form = pdf.AddForm("0 0 100 100", "10 10 40 20 re f", "",
                                       "/Matrix [2 0 0 2 0 0] /Group << /S /Transparency >>");
  pdf.AddPage({.content = "/G gs 1 0 0 1 80 580 cm /Fm Do",
               .resources = "/XObject << /Fm " + form + " >> /ExtGState << /G << /ca 0.5 >> >>"});
  const XmlDocument slide = SlideOf(pdf);
  // The form's matrix applies before the page's: the corner 10, 10 doubles to 20, 20 and moves by
  // 80, 580 to 100, 600, and 40 by 20 becomes 80 by 40.
  EXPECT_THAT(FrameOf(slide), Pointwise(DoubleNear(0.05), {100, 152, 80, 40, 0, 0}));
  // The opacity is set on the page, outside the form, and has to reach the shape within it; 100000
  // would be opaque.
  EXPECT_THAT(slide.Values("//p:spPr//a:alpha/@val"), ElementsAre("50000"));
}

}  // namespace
}  // namespace foliant::test
