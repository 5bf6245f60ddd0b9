/*
 * Converts pages with links, highlights, notes, stamps and form fields, and looks for the results
 * in the markup of documents and slides. Most tests put their annotations on the one page that
 * Annotated makes, where "two" is the word to be linked or marked. They then run through kTargets,
 * whose XPath expressions let the same checks serve both formats.
 */
#include <gmock/gmock.h>

#include "job/page_units.h"
#include "support/host/convert.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Where a format keeps its page text and links: the part to open, then XPath expressions for all
// text, for the text inside links and for the links' relationship ids.
struct Target {
  Format format;
  const char* part;
  const char* allText;
  const char* linkedText;
  const char* linkIds;
};

// Tests also pick an entry by its position, 0 for the document and 1 for the slide, so the order
// must stay.
const std::array kTargets{
    Target{Format::Docx, "word/document.xml", "//w:t", "//w:hyperlink//w:t", "//w:hyperlink/@r:id"},
    Target{Format::Pptx, "ppt/slides/slide.xml", "//a:t", "//a:r[a:rPr/a:hlinkClick]/a:t",
           "//a:rPr/a:hlinkClick/@r:id"}};

/// In Courier at 10 points each character is 6 wide: "two" spans x from 124 to 142.
constexpr const char* kAroundTwo = "/Rect [124 699.5 142 706]";

// The PDF is taken by value, and objects that the annotations refer to must already be in it when
// it is passed.
TinyPdf Annotated(const std::string& annotations, TinyPdf pdf = {}) {
  return pdf.AddPage(
      {.content = Text(100, 700, "one two three", 10, "F5"), .annotations = annotations});
}

std::string LinkTo(const std::string& uri) {
  return std::string("<< /Subtype /Link ") + kAroundTwo + " /A << /S /URI /URI (" + uri + ") >> >>";
}

TEST(Links, CoverTheirWordsAndGetTheSchemeThatTheySuggest) {
  for (const Target& target : kTargets) {
    for (const auto& [written, expected] :
         {std::pair{"https://example.org/?a=1&b=2", "https://example.org/?a=1&b=2"},
          {"www.example.org", "http://www.example.org"},
          {"ann@example.org", "mailto:ann@example.org"}}) {
      const PackageReader package = SoundPackage(Annotated(LinkTo(written)), target.format,
                                                 {.options = {{"IncludeComments", "false"}}});
      const XmlDocument xml = package.Xml(target.part);
      // This has to stop the test, because without a link there is no first id for at(0) to give.
      ASSERT_EQ(xml.Text(target.linkedText), "two");
      EXPECT_EQ(package.Target(target.part, xml.Values(target.linkIds).at(0)), expected);
    }
    const PackageReader without = SoundPackage(Annotated(LinkTo("http://a.b")), target.format,
                                               {.options = {{"IncludeLinks", "false"}}});
    EXPECT_THAT(without.Xml(target.part).Values(target.linkIds), IsEmpty());
  }
}

TEST(Links, DoNotTakeTheRelationshipOfAPicture) {
  TinyPdf pdf;
  pdf.AddPage({.content = Text(100, 700, "one two", 10, "F5") + " 80 0 0 40 100 500 cm /Im Do",
               .resources = "/XObject << /Im " + pdf.AddImage(1, 1, "FF0000") + " >>",
               .annotations = LinkTo("http://a.b")});
  const Target& slide = kTargets[1];
  const PackageReader package = SoundPackage(pdf, slide.format);
  // The link and the picture each refer to a target through an id in the same slide. If both had
  // the same id, one of these two checks would find the other's target.
  EXPECT_EQ(package.Target(slide.part, package.Xml(slide.part).Text(slide.linkIds)), "http://a.b");
  EXPECT_THAT(package.Target(slide.part, package.Xml(slide.part).Text("//a:blip/@r:embed")),
              HasSubstr(".png"));
}

TEST(Highlights, MarkRunsInADocumentAndLieBeneathTheTextOnASlide) {
  const TinyPdf pdf = Annotated(
      "<< /Subtype /Highlight /C [0 1 1] /Rect [124 697 142 709] /QuadPoints [124 709 142 709 124 "
      "697 142 697] >>");
  const XmlDocument document = SoundPackage(pdf, Format::Docx).Xml(kTargets[0].part);
  // The highlight becomes a property of the run that holds "two", so no drawing may be left over.
  EXPECT_EQ(document.Text("//w:r[w:rPr/w:highlight/@w:val='cyan']/w:t"), "two");
  EXPECT_EQ(document.Count("//w:drawing"), 0U);
  // Later siblings are painted over earlier ones, so the picture of the highlight has to come
  // before the shape with the text.
  EXPECT_EQ(SoundPackage(pdf, Format::Pptx)
                .Xml(kTargets[1].part)
                .Count("//p:pic/following-sibling::p:sp[p:txBody]"),
            1U);
}

TEST(Highlights, ShowTheirNotesOnce) {
  const TinyPdf pdf = Annotated(
      "<< /Subtype /Highlight /C [1 1 0] /Rect [124 697 142 709] /QuadPoints [124 709 142 709 124 "
      "697 142 697] /T (Ann) /Contents (marked) >>");
  for (const Target& target : kTargets) {
    const XmlDocument xml = SoundPackage(pdf, target.format).Xml(target.part);
    // The author and the text of the note must each be written, and not a second time for the
    // highlight itself.
    EXPECT_THAT(xml.Values(target.allText), testing::Contains("marked").Times(1));
    EXPECT_THAT(xml.Values(target.allText), testing::Contains("Ann").Times(1));
  }
  EXPECT_EQ(SoundPackage(pdf, Format::Docx)
                .Xml(kTargets[0].part)
                .Text("//w:r[w:rPr/w:highlight/@w:val='yellow']/w:t"),
            "two");
}

TinyPdf WithNote(bool withWindow, const std::string& windowRect = "560 600 700 700") {
  TinyPdf pdf;
  // The note is an object of its own because the window names it as its parent; the page's list
  // then holds a reference to it.
  const std::string note = pdf.AddObject(
      "<< /Subtype /Text /Rect [300 700 320 720] /T (Ann) /M (D:20240305140700Z) /Contents (a < b) "
      ">>");
  const std::string window =
      "<< /Subtype /Popup /Rect [" + windowRect + "] /Parent " + note + " >>";
  return Annotated(withWindow ? note + window : note, pdf);
}

TEST(Notes, ShowAuthorDateAndTextOnce) {
  for (const Target& target : kTargets) {
    for (const bool withWindow : {false, true}) {
      // Only annotation 0, the note, is selected, so the page's own words are absent and the list
      // is complete. With a window the same four texts must come out, not a second set. "a < b"
      // shows that the sign survives being escaped in the markup.
      const XmlDocument xml =
          SoundPackage(WithNote(withWindow), target.format, {.selection = SelectedAnnots{0, {0}}})
              .Xml(target.part);
      EXPECT_THAT(xml.Values(target.allText),
                  ElementsAre("Ann", HasSubstr("2024"), HasSubstr("---"), "a < b"));
    }
    const PackageReader without =
        SoundPackage(WithNote(true), target.format, {.options = {{"IncludeComments", "false"}}});
    EXPECT_THAT(without.Xml(target.part).Text(target.allText), Not(HasSubstr("Ann")));
  }
  // The window is 140 by 100 points and would reach x = 700. Its box is moved left to end at 470 +
  // 140 = 610, inside the page's width of 612; its top at 700 is 92 points below the page's.
  EXPECT_THAT(
      SoundPackage(WithNote(true), Format::Docx).Xml(kTargets[0].part).Text("//v:rect/@style"),
      HasSubstr("margin-left:470pt;margin-top:92pt;width:140pt;height:100pt"));
}

TEST(Notes, WhoseWindowHasNoSizeStandAtThePagesEdgeBelowTheNote) {
  // The note's lower edge is at 700: 92 points from the top of the page, whose right edge is at
  // 612. In EMU, those are 1168400 and 7772400; the box is 159 by 79 points.
  for (const char* rect : {"0 0 0 0", "560 600 560 600"}) {
    const TinyPdf pdf = WithNote(true, rect);
    // In the document the box ends at 451 + 159 = 610, while on the slide it begins at the edge
    // itself, x = 612.
    EXPECT_THAT(SoundPackage(pdf, Format::Docx).Xml(kTargets[0].part).Text("//v:rect/@style"),
                HasSubstr("margin-left:451pt;margin-top:92pt;width:159pt;height:79pt"))
        << rect;
    EXPECT_THAT(SoundPackage(pdf, Format::Pptx)
                    .Xml(kTargets[1].part)
                    .Values("//p:sp[p:txBody//a:t='Ann']/p:spPr/a:xfrm/*/@*"),
                ElementsAre("7772400", "1168400", "2019300", "1003300"))
        << rect;
  }
}

TEST(Appearances, AreWrittenUnlessHiddenOrBrokenWhichSparesTheOthers) {
  TinyPdf pdf;
  // The form's box is as large as the rectangle, 100 by 20, so the word is drawn unscaled. Each
  // call adds a form to the PDF, so all stamps must be made before Annotated copies it.
  const auto stamp = [&](const std::string& word, const std::string& more) {
    return "<< /Subtype /Stamp /Rect [100 500 200 520] " + more + " /AP << /N " +
           pdf.AddForm("0 0 100 20", Text(2, 5, word)) + " >> >>";
  };
  // The broken stamp, whose appearance refers to an object that does not exist, comes first, so
  // that giving up there would lose "Shown" too. Flag 2 is the one for hidden.
  const std::string annotations = "<< /Subtype /Stamp /Rect [0 0 9 9] /AP << /N 999 0 R >> >>" +
                                  stamp("Hidden", "/F 2") + stamp("Shown", "");
  for (const Target& target : kTargets) {
    const std::string text = SoundPackage(Annotated(annotations, pdf), target.format)
                                 .Xml(target.part)
                                 .Text(target.allText);
    EXPECT_THAT(text, HasSubstr("Shown"));
    EXPECT_THAT(text, Not(HasSubstr("Hidden")));
  }
}

TEST(Appearances, ThatAViewerMakesUpStandWhereTheyDrawNotWhereTheRectangleSays) {
  // Both rectangles lie far from what the marks cover, which is what viewers draw.
  for (const auto& [mark, left] :
       {std::pair{"/Subtype /Ink /C [1 0 0] /InkList [[100 600 150 650 200 600]]", 100.0},
        {"/Subtype /Highlight /C [1 1 0] /QuadPoints [124 709 142 709 124 697 142 697]", 124.0}}) {
    const std::string marked = std::string("<< ") + mark + " /Rect [400 100 450 150] >>";
    // The last shape without text is the mark, as the page's words are in shapes with a text body.
    // Its offset is in EMU and is divided back into points.
    const std::string x = SoundPackage(Annotated(marked), Format::Pptx)
                              .Xml(kTargets[1].part)
                              .Text("//p:spTree/*[not(p:txBody)][last()]//a:off/@x");
    // Six points leave room for the width of a stroke, yet are far less than the distance to the
    // rectangle's left edge at 400.
    EXPECT_NEAR(std::stod(x) / kEmuPerPoint, left, 6) << mark;
  }
}

TEST(Appearances, OfFieldsAreDrawnAfreshWhenTheFormAsksForIt) {
  for (const bool fresh : {false, true}) {
    TinyPdf pdf;
    // The stored appearance is empty, so "Alice" can only come from the field's value, set in the
    // font that /DA names and the form's /DR supplies.
    const std::string field = pdf.AddObject(
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /V (Alice) /DA (/Helv 10 Tf 0 g) "
        "/Rect [100 500 200 515] /AP << /N " +
        pdf.AddForm("0 0 100 15", "/Tx BMC EMC") + " >> >>");
    // The form and the page must refer to the same field object; only then does NeedAppearances
    // bear on the widget that the page shows.
    pdf.AddToCatalog("/AcroForm << /Fields [" + field + "] /NeedAppearances " +
                     (fresh ? "true" : "false") +
                     " /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                     ">> >> >> >>");
    for (const Target& target : kTargets) {
      const std::string text =
          SoundPackage(Annotated(field, pdf), target.format).Xml(target.part).Text(target.allText);
      // When the form does not ask, the empty stored appearance stands and the value must stay out
      // of the text.
      EXPECT_EQ(text.find("Alice") != text.npos, fresh) << text;
    }
  }
}

}  // namespace
}  // namespace foliant::test
