/*
 * Writes small PDFs from content streams and resource dictionaries, opens them through the
 * library's own interfaces and checks what the page model reports: items, bounds, matrices, text,
 * clips and dates. Most tests follow one path: Open takes the page description, then Items,
 * Letters or a call on page_ reads the result. The two helpers here, PlacedLetters and LinesOf,
 * turn a page's text into plain strings, so that whole results can be compared at once. Expected
 * numbers follow from the coordinates in the content streams, so a change to a stream needs its
 * expectations worked out again.
 */
#include <map>

#include "host/progress.h"
#include "pdf_fixture.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;
using PageModel = PdfFixture;

TEST_F(PageModel, SaysWhyAFileCannotBeOpened) {
  const std::string key(64, 'A');
  TinyPdf locked("");
  // The 64 hex digits make 32 bytes, the length that /O and /U have at revision 2, so the
  // encryption dictionary is well formed and the file fails for its password and not for damage.
  locked.AddToTrailer("/ID [<01> <01>] /Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O <" + key +
                      "> /U <" + key + "> >>");
  // Path() without a name gives the folder itself, and the blank file is a PDF to which no page
  // was added.
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {folder_.Path("absent.pdf"), "does not exist"},
      {folder_.Path(), "folder"},
      {folder_.Write("empty.pdf", ""), "empty"},
      {folder_.Write("letter.pdf", "Dear reader"), "damaged"},
      {TinyPdf().Save(folder_.Path("blank.pdf")), "no pages"},
      {locked.Save(folder_.Path("locked.pdf")), "password"}};
  for (const auto& [file, reason] : cases) {
    const standalone::OpenedDocument opened = standalone::OpenDocument(file);
    EXPECT_FALSE(opened.document) << file;
    // Only a part of the message is compared, so its wording may change as long as the word that
    // tells the reasons apart stays.
    EXPECT_THAT(opened.problem, testing::HasSubstr(reason));
  }
}

TEST_F(PageModel, TurnsACroppedScaledPageUpright) {
  // The crop box is 100 by 50 units, which /UserUnit 2 makes 200 by 100. A quarter turn clockwise
  // gives an upright page 100 wide and 200 high and takes the lower left corner to the upper left,
  // (0, 200). A turn of -90 takes it to the lower right, (100, 0).
  const std::pair<int, PointD> lowerLeftCornerAt[] = {
      {0, {0, 0}}, {90, {0, 200}}, {180, {200, 100}}, {-90, {100, 0}}};
  for (const auto& [rotation, expected] : lowerLeftCornerAt) {
    Open({.content = "10 20 5 5 re f",
          .rotation = rotation,
          .entries = "/CropBox [10 20 110 70] /UserUnit 2"});
    RectD box;
    page_->GetBox(BoxKind::Visible, &box);
    // Boxes and item bounds are scaled by the user unit but neither moved to the crop box's origin
    // nor rotated; GetMatrix does that part. Hence all rotations share these two expectations.
    EXPECT_EQ(box, (RectD{20, 40, 220, 140}));
    EXPECT_EQ(Read(Items().at(0), &IContentItem::GetBounds), (RectD{20, 40, 30, 50}));
    EXPECT_EQ(Read(page_, &IPage::GetMatrix).Map(PointD{20, 40}), expected) << rotation;
  }
}

TEST_F(PageModel, GivesAFilledAndStrokedPathAsOneItemWithItsState) {
  // The clip is set before cm, so it stays 300 by 300 on the page. After cm the second path starts
  // at 2 * 900 + 10 = 1810, far outside it.
  Open({.content = "0 0 300 300 re W n /G gs 2 0 0 2 10 10 cm 1 0 0 rg 0 0 1 RG 3 w 1 J [4 2] 0 d "
                   "5 5 20 10 re B* 900 900 5 5 re f",
        .resources = "/ExtGState << /G << /ca 0.5 /CA 0.25 /BM /Multiply >> >>"});
  ASSERT_EQ(Items().size(), 1U) << "the second path is clipped away";
  const auto item = Items()[0];
  EXPECT_EQ(Read(item, &IContentItem::GetPaintFlags),
            paint::kFilled | paint::kStroked | paint::kEvenOdd);
  // The rectangle maps to 20..60 by 20..40. The pen of 3 is scaled to 6, and half of it, 3, is
  // added on each side.
  EXPECT_EQ(Read(item, &IContentItem::GetBounds), (RectD{17, 17, 63, 43}));
  Path path;
  ReadPath(*item, path);
  // The coordinates stay as written in the stream, before cm; only the bounds above are in page
  // space. The line width below is unscaled too.
  EXPECT_THAT(path.coordinates, ElementsAre(5, 5, 20, 10));

  const auto colors = Get(item, &IContentItem::GetColorState);
  // Color values hold red in the lowest byte, so the red fill is 0x0000FF and the blue stroke
  // 0xFF0000.
  EXPECT_EQ(Read(Get(colors, &IColorState::GetFillColor), &IHostColor::GetColorRef), 0x0000FFU);
  EXPECT_EQ(Read(Get(colors, &IColorState::GetStrokeColor), &IHostColor::GetColorRef), 0xFF0000U);
  const auto transparency = Get(item, &IContentItem::GetExtGState);
  EXPECT_EQ(Read(transparency, &IExtGState::GetFillAlpha), 0.5);
  EXPECT_EQ(Read(transparency, &IExtGState::GetStrokeAlpha), 0.25);
  EXPECT_NE(Read(transparency, &IExtGState::GetBlendMode), BlendMode::Normal);
  const auto state = Get(item, &IContentItem::GetGraphicState);
  EXPECT_EQ(Read(state, &IGraphicState::GetLineWidth), 3);
  EXPECT_EQ(Read(state, &IGraphicState::GetLineCap), LineCap::Round);
  EXPECT_EQ(Read(state, &IGraphicState::GetDashCount), 2U);
  // The clip has no successor: the single W in the stream gives a single entry.
  EXPECT_FALSE(Get(Get(state, &IGraphicState::GetClip), &IClip::GetNext));
}

TEST_F(PageModel, GivesAnImageOneIdAndEntersFormsThatShowThemselves) {
  TinyPdf pdf;
  const std::string image = "/I " + pdf.AddImage(1, 1, "FF0000");
  // NextReference must be taken right before AddForm, with no object added between, because the
  // form's resources name the form itself under /F.
  const std::string objects = "/XObject << " + image + " /F " + pdf.NextReference() + " >>";
  pdf.AddForm("0 0 50 50", "q 9 0 0 9 0 0 cm /I Do Q /F Do", objects, "/Matrix [1 0 0 1 100 0]");
  Open({.content = "/I Do /F Do", .resources = objects}, pdf);

  const auto items = Items();
  ASSERT_EQ(items.size(), 2U);
  FormContent form;
  ASSERT_EQ(OpenFormItem(*Content(), *items[1], form), S_OK);
  const auto inner = ItemsOf(form.content).at(0);
  EXPECT_EQ(Read(inner, &IContentItem::GetImageId), Read(items[0], &IContentItem::GetImageId));
  // The item's matrix is relative to its form, so the form's matrix is applied after it: a 9 by 9
  // image at the origin, moved by 100, ends at (100, 0).
  EXPECT_EQ(Read(inner, &IContentItem::GetObjectMatrix).Concat(form.matrix),
            (Matrix{9, 0, 0, 9, 100, 0}));
}

TEST_F(PageModel, ReadsTheTextThatAViewerShows) {
  TinyPdf pdf;
  const std::string layer = pdf.AddObject("<< /Type /OCG /Name (Draft) >>");
  pdf.AddToCatalog("/OCProperties << /OCGs [" + layer + "] /D << /OFF [" + layer + "] >> >>");
  const std::string resources =
      "/Properties << /L " + layer + " >> /Shading << /S << /ShadingType 9 >> >> /XObject << /I " +
      pdf.AddImage(0, 0, "") + " /F " + pdf.AddForm("0 0 600 800", Text(72, 600, "form")) + " >>";
  // Ligatures named by their parts, in a font without a /ToUnicode map.
  const std::string ligatures =
      "/F9 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding "
      "/WinAnsiEncoding /Differences [28 /f_f_i /uni00660066 /f_i.alt /t_xyz] >> >>";
  // The cases cover a hidden layer, replacement text, the render modes, a clip, broken operators
  // and ligature names. In the last one, codes 28 to 31 take the four names in /Differences: \036
  // is code 30, f_i.alt, and gives "fi" without its suffix, while \037 is code 31, t_xyz, of which
  // only the "t" names a character.
  const std::pair<std::string, const char*> cases[] = {
      {"/OC /L BDC " + Text(72, 700, "hidden") + "EMC " + Text(72, 600, "shown"), "shown"},
      {"/Span << /ActualText (six) >> BDC " + Text(72, 700, "VI") + "EMC /F Do", "sixform"},
      // What draws nothing keeps its own text, and so does a glyph under a text of controls.
      {"/Span << /ActualText (seven) >> BDC " + Text(72, 700, " VII") + "EMC", "seven"},
      {"/Span << /ActualText (y) >> BDC " + Text(72, 700, " ") + "EMC " + Text(80, 700, "dot"),
       "dot"},
      {"/Span << /ActualText <FEFF0084> >> BDC " + Text(72, 700, "x") + "EMC", "x"},
      {"BT /F1 9 Tf 2 Tr 72 700 Td [(on) -20 (ce)] TJ 3 Tr (scan) Tj 7 Tr (a) Tj (b) Tj ET",
       "oncescanab"},
      {"q 0 0 9 9 re W n " + Text(72, 700, "cut") + "Q " + Text(72, 600, "kept"), "kept"},
      {"/I Do /S sh /Absent Do Q Q nonsense " + Text(72, 700, "after"), "after"},
      {Text(72, 700, "Con\036rmed \034x\035 \037", 12, "F9"), "Confirmedffixfft"}};
  for (const auto& [content, letters] : cases) {
    Open({.content = content, .fonts = ligatures, .resources = resources}, pdf);
    EXPECT_EQ(Letters(page_), letters) << content;
  }
}

/// Each character that is not blank, with where it starts and how wide it is.
std::vector<std::string> PlacedLetters(const ComPtr<IPage>& page) {
  ComPtr<IPageText> text;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_EQ(page->GetText(nullptr, kHostFalse, text.Put()), S_OK);
  std::vector<std::string> letters;
  for (uint32_t i = 0; i < Read(text, &IPageText::GetCharCount); ++i) {
    char16_t code = 0;
    GlyphInfo glyph;
    text->GetCharCode(i, &code);
    text->GetGlyph(i, &glyph);
    // Leaves out control characters as well as the blank.
    if (code > u' ') {
      letters.push_back(std::string(ToUtf8(std::u16string(1, code))) + " " +
                        std::to_string(glyph.x) + " " + std::to_string(glyph.width));
    }
  }
  return letters;
}

TEST_F(PageModel, GlyphsThatAnActualTextReplacesByNothingLeaveTheOtherTextAsItIs) {
  // Fake bold: the word is painted again a little to the left, marked as being no text.
  const std::string word = Text(72, 700, "bold");
  Open(TinyPage{.content = word});
  const std::vector<std::string> alone = PlacedLetters(page_);
  // Makes sure that there are four real positions to compare with; two empty lists would also be
  // equal.
  ASSERT_EQ(alone.size(), 4U);

  for (const char* actualText : {"()", "<FEFF>", "( )", "<FEFF0009>", "<FEFF200B>"}) {
    Open(TinyPage{.content = word + "/Span << /ActualText " + actualText + " >> BDC " +
                             Text(71.6, 700, "bold") + "EMC " + Text(72, 680, "next")});
    EXPECT_EQ(Letters(page_), "boldnext") << actualText;
    std::vector<std::string> placed = PlacedLetters(page_);
    // Drops the letters of "next". The minimum keeps resize from padding a list that is too short,
    // which then fails the comparison as it should.
    placed.resize(std::min(placed.size(), alone.size()));
    EXPECT_EQ(placed, alone) << actualText;
  }
}

TEST_F(PageModel, GivesOutlinedTextItsPenAndTheLinesOfAParagraphOneGroup) {
  // The scaling by 2 puts "pen" at (72, 700) and makes its pen of 1.5 units 3 wide.
  Open(TinyPdf("q 2 0 0 2 0 0 cm 1.5 w BT /F1 10 Tf 1 Tr 36 350 Td (pen) Tj ET Q " +
               Text(72, 600, "The first line of a paragraph") + Text(72, 586, "and its second") +
               Text(72, 300, "Another, far below")));
  ComPtr<IPageText> text;
  ASSERT_EQ(page_->GetText(nullptr, kHostFalse, text.Put()), S_OK);
  std::map<std::string, uint32_t> groups;
  std::vector<float> penWidths;
  for (uint32_t index = 0; index < Read(text, &IPageText::GetLineCounts); ++index) {
    HostLineInfo line;
    ASSERT_EQ(text->GetLine(index, &line), S_OK);
    // Line text is found by position: firstChar and charCount select a run of the page's
    // characters.
    std::u16string units(line.charCount, u' ');
    for (uint32_t i = 0; i < line.charCount; ++i) text->GetCharCode(line.firstChar + i, &units[i]);
    groups[std::string(ToUtf8(units))] = line.groupKey;

    GlyphInfo glyph;
    TextGraphicState state;
    ASSERT_EQ(text->GetGlyph(line.firstChar, &glyph), S_OK);
    ASSERT_EQ(text->GetGraphicState(glyph.graphicStateIndex, &state), S_OK);
    penWidths.push_back(state.lineWidth);
  }
  // Only render mode 1 strokes its glyphs; filled text reports a pen of 0.
  EXPECT_THAT(penWidths, ElementsAre(3, 0, 0, 0));
  // Groups are looked up by the text of the line, so two lines that read alike would fall together
  // and fail here.
  ASSERT_EQ(groups.size(), 4U);
  EXPECT_EQ(groups["The first line of a paragraph"], groups["and its second"]);
  EXPECT_NE(groups["and its second"], groups["Another, far below"]);
  EXPECT_NE(groups["pen"], groups["The first line of a paragraph"]);
}

TEST_F(PageModel, OffersAThinBarUnderTextAsItsUnderline) {
  Open(TinyPdf(Text(72, 700, "under") + "72 698 m 102 698 l 102 698.6 l 72 698.6 l f"));
  ComPtr<IPageText> text;
  page_->GetText(nullptr, kHostFalse, text.Put());
  Array<ItemPath> paths;
  services_->ListItemPaths(text.Get(), &paths);
  ASSERT_EQ(paths.Count(), 1U);
  // The word is item 0 of the page and the bar, 0.6 high and just below the baseline at 700, is
  // item 1.
  EXPECT_EQ(paths[0][0], 1U);
}

/// The text of each line that the page text gives.
std::vector<std::string> LinesOf(const ComPtr<IPage>& page) {
  ComPtr<IPageText> text;
  EXPECT_EQ(page->GetText(nullptr, kHostFalse, text.Put()), S_OK);
  std::vector<std::string> lines;
  for (uint32_t index = 0; index < Read(text, &IPageText::GetLineCounts); ++index) {
    HostLineInfo line;
    EXPECT_EQ(text->GetLine(index, &line), S_OK);
    std::u16string units(line.charCount, u' ');
    for (uint32_t i = 0; i < line.charCount; ++i) text->GetCharCode(line.firstChar + i, &units[i]);
    lines.emplace_back(ToUtf8(units));
  }
  return lines;
}

TEST_F(PageModel, PartsALineOnlyBySidesOfShapesThatShow) {
  // In Helvetica of 12 points, the line's first word ends at x = 78.7 and the next begins at 82.
  const std::string line = Text(72, 600, "a side exit");
  // Each shape has a side in or near the gap from 78.7 to 82, and the clip decides whether it
  // counts. The first box starts at 80 but shows only from x = 300 and y = 700. In the fourth case
  // the side is the clip's own edge at 80. In the last, the stroke covers 79 to 81 and the clip
  // starts at 80.4, so its center line is cut away while 0.6 of it still shows.
  const struct {
    const char* name;
    std::string shape;
    std::vector<std::string> lines;
  } cases[] = {
      {"a white box behind a figure, far larger than the figure's clip",
       "q 300 700 100 50 re W n 1 g 80 0 532 792 re f Q",
       {"a side exit"}},
      {"a long stroke, of which the clip leaves less than a table's height",
       "q 60 594 40 12 re W n 80 0 m 80 792 l S Q",
       {"a side exit"}},
      {"a tinted box that shows where it meets the line",
       "q 60 560 40 80 re W n 0.8 g 80 0 532 792 re f Q",
       {"a", "side exit"}},
      {"a tinted box that shows from the edge of its clip on",
       "q 80 560 40 80 re W n 0.8 g 0 0 612 792 re f Q",
       {"a", "side exit"}},
      {"a stroke that a clip through its middle shows half of",
       "q 80.4 560 40 80 re W n 2 w 80 560 m 80 640 l S Q",
       {"a", "side exit"}},
  };
  for (const auto& test : cases) {
    Open(TinyPdf(test.shape + " " + line));
    EXPECT_EQ(LinesOf(page_), test.lines) << test.name;
  }
}

TEST_F(PageModel, ClipsAPageOfASubDocumentAndLeavesTheSourceAlone) {
  TinyPdf pdf("");
  // The page is added to a document that already has one, which is why it is read at index 1
  // below.
  Open({Text(100, 700, "inout", 10, "F5") + "0 0 9 9 re f 90 690 500 1 re f"}, pdf);
  const auto source = PageOf(document_, 1);
  EXPECT_EQ(Letters(source), "inout");

  // The sub-document holds only source page 1, so there it has index 0. From here on page_ is the
  // clipped page, which Letters and Items are to read.
  page_ = PageOf(standalone::MakeSubDocument(*document_, std::array{1U}), 0);
  const auto region = Get(core_, &ICoreLib::CreateClipRegion);
  const Quad area = Quad::FromRect({50, 650, 112, 750});
  region->AddQuad(&area, kHostTrue, 0);
  ASSERT_EQ(page_->Clip(region.Get(), 0, nullptr), S_OK);

  EXPECT_EQ(Letters(page_), "in");
  // The square at the origin lies outside the area and is gone; the text and the bar remain, and
  // the bar, 90 to 590 wide, is cut at 112.
  ASSERT_EQ(Items().size(), 2U);
  EXPECT_EQ(Read(Items()[1], &IContentItem::GetBounds), (RectD{90, 690, 112, 691}));
  EXPECT_EQ(Letters(source), "inout");
}

TEST_F(PageModel, KeepsNothingOfAPageThatWasCancelled) {
  Open(TinyPdf(Text(72, 700, "whole")));
  ComPtr<IContentObject> content;
  // The flag is not tied to a page, so it must be cleared before the next read. The check between
  // is an EXPECT, which lets the reset run even when it fails.
  standalone::SetPdfWorkCancelled(true);
  EXPECT_EQ(page_->GetContent(kReadContent, content.Put()), kProgressCancelled);
  standalone::SetPdfWorkCancelled(false);
  // The same page object is read again: nothing partial may remain from the cancelled attempt.
  EXPECT_EQ(Letters(page_), "whole");
}

TEST_F(PageModel, ParsesPdfDates) {
  double date = 0;
  EXPECT_EQ(core_->ParseDate(u"D:19000102060000+01'00'", &date), S_OK);
  // Dates count days with 1 January 1900 as 2, so 2 January is 3 and 06:00 adds 0.25. The offset
  // of one hour is not applied; otherwise the fraction would be that of 05:00.
  EXPECT_EQ(date, 3.25);
  EXPECT_EQ(core_->ParseDate(u"1900", &date), S_OK);
  // Missing parts fall back to the start of the year.
  EXPECT_EQ(date, 2);
  // Fails on empty input, on words, on month 13 and on a date with dashes.
  for (const char16_t* wrong : {u"", u"yesterday", u"D:20241301", u"2024-03-05"}) {
    EXPECT_TRUE(Failed(core_->ParseDate(wrong, &date)));
  }
}

}  // namespace
}  // namespace foliant::test
