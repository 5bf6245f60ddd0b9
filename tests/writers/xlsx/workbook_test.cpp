/*
 * Converts hand-made PDFs to XLSX and checks the sheets, cells and styles that come out. The Sheet
 * helper holds the converted package with its first sheet and style part, and reduces the cells to
 * short strings such as "A1=text" or "B3#-12.5", so that a test can state position, kind and
 * content at once. Tests of looks go from a cell through its format to the font, fill or border
 * behind it. The later tests cover tables, from ruled grids and merged spans to the limits of a
 * sheet.
 */
#include <gmock/gmock.h>

#include "support/host/convert.h"
#include "support/sample_pdfs.h"
#include "writers/xlsx/sheet_limits.h"

namespace foliant::test {
namespace {

using std::to_string;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

/// The first sheet of a converted PDF, with the styles.
struct Sheet {
  explicit Sheet(const TinyPdf& pdf, const ConvertSettings& settings = {})
      : package(SoundPackage(pdf, Format::Xlsx, settings)) {}

  /// "B2=text" for each cell that has text, and "B2#12.5" for each that has a number.
  Texts Cells() const {
    Texts cells;
    // Only cells with a child element are listed, so an empty cell that merely carries a border or
    // fill does not appear.
    for (const std::string& name : xml.Values("//x:c[*]/@r")) {
      const std::string cell = "//x:c[@r='" + name + "']";
      std::string text = xml.Text(cell);
      // Trailing blanks are dropped. For text of blanks alone the search gives npos, which wraps
      // to 0 when 1 is added, and the whole string goes.
      text.erase(text.find_last_not_of(' ') + 1);
      cells.push_back(name + (xml.Count(cell + "/x:v") > 0 ? "#" : "=") + text);
    }
    return cells;
  }

  /// The path of a cell's format among the styles.
  std::string FormatOf(const std::string& cell) const {
    // The style index in a cell counts from 0 and XPath positions from 1, hence the added 1.
    return "//x:cellXfs/x:xf[1 + " + xml.Text("//x:c[@r='" + cell + "']/@s") + "]";
  }

  /// Asks below the cell's "font", "fill" or "border".
  Texts Style(const std::string& cell, const std::string& kind, const std::string& query) const {
    const std::string id = styles.Text(FormatOf(cell) + "/@" + kind + "Id");
    // A query that begins with a slash, such as "/@rgb", makes a double slash here and so searches
    // at any depth, which the colours nested in border sides need.
    return styles.Values("//x:" + kind + "[1 + " + id + "]/" + query);
  }

  // The package must stay the first member, because the two documents below are read from it
  // during initialisation.
  PackageReader package;
  XmlDocument xml = package.Xml("xl/worksheets/sheet1.xml");
  XmlDocument styles = package.Xml("xl/styles.xml");
};

TEST(Workbook, HasASheetForEachSelectedPageAndSelectsTheFirst) {
  TinyPdf pdf = NumberedPages(3);
  pdf.AddPage({});
  const PackageReader package =
      SoundPackage(pdf, Format::Xlsx, {.selection = SelectedPages{{1, 3}}});

  const XmlDocument workbook = package.Xml("xl/workbook.xml");
  // Each sheet gives its name, its id and its relationship. The zero-based selection {1, 3} takes
  // the second and the fourth page, and the sheets keep those numbers.
  EXPECT_THAT(workbook.Values("//x:sheet/@*"),
              ElementsAre("Sheet2", "2", "rId10026", "Sheet4", "4", "rId10028"));
  const XmlDocument first = package.Xml(package.Target("xl/workbook.xml", "rId10026"));
  const XmlDocument blank = package.Xml(package.Target("xl/workbook.xml", "rId10028"));
  EXPECT_EQ(first.Text("//x:t"), "Page 2");
  EXPECT_EQ(first.Count("//@tabSelected"), 1U);
  EXPECT_EQ(first.Count("//x:dimension | //x:cols | //x:mergeCells"), 0U);
  // A blank page still gets a sheet with an empty sheetData element.
  EXPECT_EQ(blank.Count("//x:sheetData"), 1U);
  EXPECT_EQ(blank.Count("//@tabSelected | //x:row"), 0U);
}

TEST(Workbook, HasARowForEachParagraphOrEachLine) {
  const TinyPdf pdf(Text(72, 700, "The first line of a paragraph runs") +
                    Text(72, 686, "into the second.") + Text(72, 600, "Another"));
  EXPECT_THAT(Sheet(pdf).Cells(),
              ElementsAre("A1=The first line of a paragraph runs into the second.", "A2=Another"));
  EXPECT_THAT(
      Sheet(pdf, {.options = {{"NewRowForLine", "true"}}}).Cells(),
      ElementsAre("A1=The first line of a paragraph runs", "A2=into the second.", "A3=Another"));
}

TEST(Workbook, ReadsNumbersWithTheChosenSeparators) {
  const TinyPdf pdf(Text(72, 700, "1,234.5") + Text(72, 600, "1.234,5"));
  const auto cells = [&pdf](const char* regional, const char* decimal, const char* thousands) {
    return Sheet(pdf, {.options = {{"UseRegionalDecAndThousandSep", regional},
                                   {"CustDecSymb", decimal},
                                   {"CustThousandSep", thousands}}})
        .Cells();
  };
  EXPECT_THAT(cells("false", ".", ","), ElementsAre("A1#1234.5", "A2=1.234,5"));
  EXPECT_THAT(cells("false", ",", "."), ElementsAre("A1=1,234.5", "A2#1234.5"));
  EXPECT_THAT(cells("false", ",", ""), ElementsAre("A1=1,234.5", "A2=1.234,5"));
  // With the regional separators in use the custom ones are ignored, so swapping them changes
  // nothing. The two results are compared with each other because the separators themselves are
  // not set by the test.
  EXPECT_EQ(cells("true", ",", "."), cells("true", ".", ","));
}

TEST(Workbook, KeepsTheLookOfRunsAndTheirTextAsItIs) {
  const Sheet sheet(
      TinyPdf("BT 1 0 0 rg /F2 14 Tf 72 700 Td (R&D <b>) Tj "
              "0 0 1 rg /F3 12 Tf (a_x0041_b) Tj 3 Tr 0 -90 Td (hidden) Tj ET"));
  // A spreadsheet reads "_x0041_" as an escaped "A", so the underscore in front is itself written
  // as "_x005F_" to keep the text literal.
  EXPECT_THAT(sheet.xml.Values("//x:t"), ElementsAre("R&D <b>", "a_x005F_x0041_b", "hidden"));
  // The unpainted text gets white as its colour; the first two digits of each value are the alpha.
  EXPECT_THAT(sheet.xml.Values("//x:color/@rgb"), ElementsAre("FFFF0000", "FF0000FF", "FFFFFFFF"));
  EXPECT_THAT(sheet.xml.Values("//x:sz/@val"), ElementsAre("14", "12", "12"));
  EXPECT_THAT(sheet.xml.Values("//x:r[x:rPr/x:b]/x:t"), ElementsAre("R&D <b>"));
  // A cell with several runs takes the font of its first run, here bold and red.
  EXPECT_THAT(sheet.Style("A1", "font", "self::*[x:b]/x:color/@rgb"), ElementsAre("FFFF0000"));
}

TEST(Workbook, WritesRightToLeftTextWithoutADirectionThatSheetsLack) {
  TinyPdf pdf;
  const std::string hebrew = pdf.AddHebrewFont();
  pdf.AddPage({.content = Text(72, 700, "AB", 12, "F9"), .fonts = "/F9 " + hebrew});
  const Sheet sheet(pdf);
  EXPECT_THAT(sheet.xml.Values("//x:t"), testing::SizeIs(1));
  EXPECT_EQ(sheet.xml.Count("//x:rtl"), 0U);
}

TEST(Workbook, KeepsAllTextOfATurnedPage) {
  for (const bool wide : {false, true}) {
    const int width = wide ? 800 : 300;
    // The text runs up the unturned page, so that the page's own rotation sets it upright and x
    // becomes the distance from the top.
    const auto lineAt = [](int x, const std::string& text) {
      return "q 0 1 -1 0 " + to_string(x) + " 50 cm " + Text(0, 0, text) + " Q\n";
    };
    TinyPdf pdf;
    // The page is 300 by 800, or 800 by 300 when wide. In the wide case "Foot" ends up 780 points
    // down, far beyond the unturned height of 300, and would be lost if the sides were not
    // swapped.
    pdf.AddPage({.content = lineAt(30, "Head") + lineAt(width - 20, "Foot"),
                 .width = 1.0 * width,
                 .height = 1100.0 - width,
                 .rotation = 90});
    EXPECT_THAT(Sheet(pdf).Cells(), ElementsAre("A1=Head", "A2=Foot")) << width;
  }
}

TEST(Workbook, EndsASheetWithTheTextThatIsNotUpright) {
  const TinyPdf pdf("q 0 1 -1 0 40 600 cm " + Text(0, 0, "Sideways") + " Q " +
                    Text(72, 300, "Body"));
  // The turned text stands higher on the page than "Body" and still comes last.
  EXPECT_THAT(Sheet(pdf).Cells(), ElementsAre("A1=Body", "A2=Sideways"));
}

TEST(Workbook, WritesATableAsCellsWithBordersAndFills) {
  const Sheet sheet(TinyPdf(Text(72, 740, "Before") + "1 1 0 rg 72 670 216 30 re f 0 g 0 0 1 RG\n" +
                            Grid({72, 144, 288}, {700, 670, 630, 600}) + Text(80, 680, "Fruit") +
                            Text(152, 680, "Tons") + Text(80, 655, "Red") +
                            Text(80, 641, "apples") + Text(152, 655, "-12.5") +
                            Text(80, 610, "Pears") + Text(72, 500, "After")));
  // Two lines in one cell stay in that cell with a line break between them.
  EXPECT_THAT(sheet.Cells(), ElementsAre("A1=Before", "A2=Fruit", "B2=Tons", "A3=Red \napples",
                                         "B3#-12.5", "A4=Pears", "A5=After"));
  EXPECT_THAT(sheet.xml.Values("//x:col/@width"), ElementsAre("15.81", "29.70"));
  // These are the distances between the rulings, 700 - 670, 670 - 630 and 630 - 600. The rows of
  // plain text state no height.
  EXPECT_THAT(sheet.xml.Values("//x:row/@ht"), ElementsAre("30.00", "40.00", "30.00"));
  EXPECT_THAT(sheet.Style("B2", "fill", "/@rgb"), ElementsAre("FFFFFF00"));
  EXPECT_THAT(sheet.Style("B3", "fill", "/@rgb"), IsEmpty());
  // The cell has no text but is still written, with the blue ruling on all four sides.
  EXPECT_THAT(sheet.Style("B4", "border", "/@rgb"), ElementsAreArray(Texts(4, "FF0000FF")));
  EXPECT_THAT(sheet.Style("A5", "border", "/@rgb"), IsEmpty());
}

TEST(Workbook, MergesSpansAndTheColumnsThatAnotherTableParts) {
  // The upper left cell of the first table spans two columns and two rows.
  const std::string spanned = "100 610 300 90 re S\n" + Line(300, 700, 300, 610) +
                              Line(100, 640, 400, 640) + Line(300, 670, 400, 670) +
                              Line(200, 640, 200, 610);
  const Sheet sheet(TinyPdf(spanned + Text(110, 660, "Span") + Text(310, 620, "Corner") +
                            Grid({100, 250, 400}, {500, 470, 440}) + Text(310, 450, "Other")));
  EXPECT_THAT(sheet.Cells(), ElementsAre("A1=Span", "D3=Corner", "C5=Other"));
  // The tables share the edges 100, 200, 250, 300 and 400, which make columns A to D. The edge at
  // 250 comes from the second table and parts the first one's cell from 200 to 300, so that cell
  // is merged again as B3:C3.
  EXPECT_THAT(sheet.xml.Values("//x:mergeCell/@ref"),
              ElementsAre("A1:C2", "B3:C3", "A4:B4", "C4:D4", "A5:B5", "C5:D5"));
  // Cells covered by a merge are written too, and with the format of the upper left one.
  EXPECT_EQ(sheet.xml.Count("//x:row[count(x:c) != 4]"), 0U);
  EXPECT_EQ(sheet.FormatOf("C2"), sheet.FormatOf("A1"));
}

TEST(Workbook, EndsCellsWithTheirOwnTextAndKeepsNumbersAsNumbers) {
  const Sheet sheet(
      TinyPdf(Grid({72, 172, 272, 372}, {700, 670, 640, 610}) + Text(80, 680, "Fruit") +
              Text(180, 680, "Tons") + Text(280, 680, "Price") + Text(80, 650, "Quince") +
              Text(180, 650, "12") + Text(280, 650, "1234.5") + Text(80, 620, "Medlar") +
              Text(180, 620, "Two tons") + Text(72, 500, "Below")));
  // The text as the sheet holds it, with no blank trimmed away.
  EXPECT_THAT(sheet.xml.Values("//x:c[x:is]"),
              ElementsAre("Fruit", "Tons", "Price", "Quince", "Medlar", "Two tons", "Below"));
  EXPECT_THAT(sheet.xml.Values("//x:c/x:v"), ElementsAre("12", "1234.5"));
}

TEST(Workbook, KeepsAWordWholeThatACellEdgeWouldCut) {
  // The underline of the upper line is a thin filled bar that reaches a ruling, and so joins the
  // table. Its left end lies inside the first word of the line below.
  const Sheet sheet(TinyPdf(Grid({72, 234, 340}, {700, 640}) + Text(150, 685, "Dakota Ethanol") +
                            "150 682.6 84 0.7 re f\n" + Text(135, 670, "Eastern Cornbelt") +
                            Text(250, 670, "9.5")));
  // The bar adds a column edge at 150, and "Eastern", which starts at 135, goes whole into column
  // B. The bar stops at the ruling at 234 and does not part the last column, so "9.5" counts for
  // row 1 although it stands on the lower line.
  EXPECT_THAT(sheet.Cells(), ElementsAre("B1=Dakota Ethanol", "C1#9.5", "B2=Eastern Cornbelt"));
}

TEST(Workbook, WritesThreePlainColumnsAsCells) {
  // There are no rulings here, so the columns can come only from the way the words line up.
  const Sheet sheet(TinyPdf(Text(72, 700, "Oats") + Text(220, 700, "North") + Text(370, 700, "10") +
                            Text(72, 685, "Rye") + Text(220, 685, "South") + Text(370, 685, "20")));
  EXPECT_THAT(sheet.Cells(),
              ElementsAre("A1=Oats", "B1=North", "C1#10", "A2=Rye", "B2=South", "C2#20"));
}

TEST(Workbook, StaysWithinWhatASheetCanHold) {
  // One paragraph that is too long for a cell, both in a huge table and below it.
  constexpr size_t kLines = 90;
  // 90 lines of 399 letters make 35910 characters, more than the 32767 that a cell can hold.
  const std::string line(399, 'w');
  // The first column is 3950 points wide and the second row 1070 high, both beyond what a sheet
  // allows, and "Far" stands 3850 points from its cell's edge to call for a huge indent.
  std::string content = Grid({50, 4000, 4100}, {2900, 2870, 1800}) + Text(3900, 2880, "Far");
  for (const double top : {2850, 1500}) {
    for (size_t i = 0; i < kLines; ++i) content += Text(60, top - 4.0 * i, line, 3.5);
  }
  TinyPdf pdf;
  pdf.AddPage({.content = content, .width = 4200, .height = 3000});
  const Sheet sheet(pdf);

  // Text is split and not cut: all 2 * 35910 letters are still there.
  EXPECT_EQ(std::ranges::count(sheet.xml.Text("//x:t"), 'w'), 2 * kLines * line.size());
  for (const std::string& text : sheet.xml.Values("//x:is"))
    EXPECT_LE(text.size(), kMaxCellTextLength);
  EXPECT_EQ(sheet.xml.Count("//x:col[@width > 255] | //x:row[@ht > 409]"), 0U);
  EXPECT_EQ(sheet.styles.Count("//x:alignment[@indent > 250]"), 0U);
}

}  // namespace
}  // namespace foliant::test
