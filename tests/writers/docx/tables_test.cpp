#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "geometry/matrix.h"
#include "support/host/convert.h"
#include "support/sample_pdfs.h"
#include "writers/docx/tables/table_writer.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

XmlDocument Body(const std::string& content, const ConvertSettings& settings = {}) {
  return SoundPackage(TinyPdf(content), Format::Docx, settings).Xml("word/document.xml");
}

/// A row reads "a|b". A cell's text is followed by its columns if there are several, and by "v" or
/// "^" where it begins or continues a vertical merge.
std::vector<std::string> Rows(const XmlDocument& body) {
  std::vector<std::string> rows(body.Count("//w:tr"));
  for (size_t row = 0; row < rows.size(); ++row) {
    const std::string cells = "(//w:tr)[" + std::to_string(row + 1) + "]/w:tc";
    for (size_t column = 1; column <= body.Count(cells); ++column) {
      const std::string cell = cells + "[" + std::to_string(column) + "]";
      if (column > 1) rows[row] += "|";
      rows[row] += body.Text(cell + "//w:t") + body.Text(cell + "//w:gridSpan/@w:val");
      if (body.Count(cell + "//w:vMerge") > 0) {
        rows[row] += body.Count(cell + "//w:vMerge/@w:val") > 0 ? "v" : "^";
      }
    }
    std::erase(rows[row], ' ');
  }
  return rows;
}

/// How far down LibreOffice lays out the lines of exact height of a cell.
int TextHeight(const XmlDocument& body, const std::string& cell) {
  int height = 0;
  for (size_t index = 1; index <= body.Count(cell + "/w:p"); ++index) {
    const std::string paragraph = "(" + cell + "/w:p)[" + std::to_string(index) + "]";
    const auto spacing = [&](const std::string& name) {
      const std::vector<std::string> value = body.Values(paragraph + "//w:spacing/@w:" + name);
      return value.empty() ? 0 : std::stoi(value.front());
    };
    const auto lines = static_cast<int>(body.Count(paragraph + "//w:br") + 1);
    height += spacing("before") + spacing("line") * lines;
  }
  return height;
}

TEST(DocxTables, MergeCellsWhereRulingsAreMissing) {
  const XmlDocument body =
      Body(Grid({100, 300, 400}, {700, 660, 640}) + Line(300, 680, 400, 680) +
           Line(200, 660, 200, 640) + Text(105, 686, "A") + Text(305, 686, "B") +
           Text(305, 666, "C") + Text(105, 646, "D") + Text(205, 646, "E"));
  EXPECT_THAT(Rows(body), ElementsAre("A2v|B", "2^|C", "D|E|"));
  EXPECT_THAT(body.Values("//w:gridCol/@w:w"), ElementsAre("2000", "2000", "2000"));
  EXPECT_THAT(body.Values("//w:tc[not(*[last()][self::w:p])]"), IsEmpty());
  EXPECT_THAT(body.Values("//w:drawing"), IsEmpty());
}

TEST(DocxTables, TakeBordersFromStrokesAndShadingFromFills) {
  const XmlDocument body = Body("0 1 0 rg 100 680 300 20 re f 0 g 1 0 0 RG\n" +
                                Grid({100, 200, 300, 400}, {680, 660}) + Text(105, 686, "A"));
  EXPECT_THAT(body.Values("//w:tr[1]//w:shd/@w:fill"), ElementsAre("00FF00"));
  EXPECT_THAT(body.Values("//w:tr[2]//w:shd"), IsEmpty());
  EXPECT_THAT(body.Values("//w:tr[1]//w:tcBorders/*/@w:val"),
              ElementsAre("nil", "nil", "single", "nil"));
  EXPECT_THAT(body.Values("//w:tr[2]//w:tcBorders/*/@w:color"),
              testing::AllOf(testing::SizeIs(12), testing::Each("FF0000")));
}

TEST(DocxTables, DrawTheBordersOfDashedAndDottedRulingsSo) {
  // Solid rulings all round; the inner ones dashed, or dotted in round dots.
  const std::string text = Text(105, 686, "A") + Text(205, 686, "B") + Text(105, 666, "C");
  const std::pair<std::string, std::string> cases[] = {
      {"[4 2] 0 d", "dashed"}, {"1 J [0 3] 0 d", "dotted"}, {"[] 0 d", "single"}};
  for (const auto& [pattern, line] : cases) {
    const XmlDocument body = Body(Grid({100, 300}, {700, 660}) + Line(100, 680, 300, 680) + "q " +
                                  pattern + " " + Line(200, 700, 200, 660) + "Q " + text);
    EXPECT_THAT(body.Values("//w:tr[1]/w:tc[1]//w:tcBorders/w:right/@w:val"), ElementsAre(line))
        << pattern;
    EXPECT_THAT(body.Values("//w:tr[1]/w:tc[1]//w:tcBorders/w:top/@w:val"), ElementsAre("single"));
  }
}

TEST(DocxTables, DrawTheirBordersAtTheWeightOfTheirRules) {
  // Rows parted by bars of two points that only a fill paints, or by strokes of a pen 1.5 points
  // wide; the columns by strokes of one point. A bar of six points is a row's fill.
  const std::string text = Text(105, 686, "A") + Text(305, 686, "B") + Text(105, 666, "C") +
                           Text(305, 666, "D") + Text(105, 646, "E") + Text(305, 646, "F");
  const std::string columns =
      Line(100, 700, 100, 640) + Line(300, 700, 300, 640) + Line(400, 700, 400, 640);
  std::string bars = "0 0 1 rg ";
  std::string strokes = "q 1.5 w ";
  for (const int y : {700, 680, 660, 640}) {
    bars += "100 " + std::to_string(y - 1) + " 300 2 re f ";
    strokes += Line(100, y, 400, y);
  }
  struct Case {
    std::string rows;
    const char* rowSize;
    const char* colour;
  };
  const Case cases[] = {{bars + "0 g\n", "16", "0000FF"}, {strokes + "Q\n", "12", "000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const XmlDocument body = Body(c.rows + columns + text);
    EXPECT_THAT(Rows(body), ElementsAre("A|B", "C|D", "E|F"));
    const std::string cell = "//w:tr[2]/w:tc[1]//w:tcBorders/";
    EXPECT_THAT(body.Values(cell + "*[self::w:top or self::w:bottom]/@w:sz"),
                ElementsAre(c.rowSize, c.rowSize));
    EXPECT_THAT(body.Values(cell + "w:top/@w:color"), ElementsAre(c.colour));
    EXPECT_THAT(body.Values(cell + "*[self::w:left or self::w:right]/@w:sz"),
                ElementsAre("8", "8"));
  }

  const XmlDocument shaded = Body("0 0 1 rg 100 674 300 6 re f 0 g\n" +
                                  Grid({100, 300, 400}, {700, 680, 660, 640}) + text);
  EXPECT_THAT(shaded.Values("//w:tcBorders/*[@w:color = '0000FF']"), IsEmpty());
  EXPECT_THAT(shaded.Values("//w:tr[2]//w:shd/@w:fill"), ElementsAre("0000FF", "0000FF"));
}

TEST(DocxTables, PartColumnsWhereTheBarsOfARuleEnd) {
  // Each rule is drawn as two bars of two points, which meet where the columns part; only the
  // table's sides are stroked.
  std::string content = Line(100, 700, 100, 660) + Line(400, 700, 400, 660);
  for (const int y : {700, 680, 660}) {
    const std::string bottom = std::to_string(y - 1);
    content += "100 " + bottom + " 150 2 re f 250 " + bottom + " 150 2 re f\n";
  }
  const XmlDocument body = Body(content + Text(105, 686, "A") + Text(305, 686, "B") +
                                Text(105, 666, "C") + Text(305, 666, "D"));
  EXPECT_THAT(Rows(body), ElementsAre("A|B", "C|D"));
  EXPECT_THAT(body.Values("//w:gridCol/@w:w"), ElementsAre("3000", "3000"));
  EXPECT_THAT(body.Values("//w:tr[2]/w:tc[2]//w:tcBorders/*[self::w:top or self::w:bottom]/@w:sz"),
              ElementsAre("16", "16"));
}

TEST(DocxTables, StandTheirColumnRulesOnTheMiddleOfTheBarsThatDrawThem) {
  // Columns parted by bars of two and three points that only a fill paints. A reader draws a
  // column's border into the cell on one side or the other of its line: on the bar's middle, the
  // border covers the bar from either side, and leaves the text beside it in sight.
  const std::string bars = "100 660 2 40 re f 298.5 660 3 40 re f 400 660 2 40 re f\n";
  const XmlDocument body =
      Body(bars + Line(101, 700, 401, 700) + Line(101, 680, 401, 680) + Line(101, 660, 401, 660) +
           Text(105, 686, "A") + Text(305, 686, "B") + Text(105, 666, "C") + Text(305, 666, "D"));
  EXPECT_THAT(Rows(body), ElementsAre("A|B", "C|D"));
  EXPECT_THAT(body.Values("//w:gridCol/@w:w"), ElementsAre("4000", "2040"));
  EXPECT_THAT(body.Values("//w:tr[1]/w:tc[1]//w:tcBorders/*[self::w:left or self::w:right]/@w:sz"),
              ElementsAre("16", "24"));
}

TEST(DocxTables, KeepTheirTextInPlaceBelowBordersAtTheirWeight) {
  // LibreOffice sets a cell's text below its upper border: the text gives back what a border of
  // three points takes beyond half a point, to within the rounding of its line's pitch.
  const std::string text =
      Text(105, 686, "A") + Text(305, 686, "B") + Text(105, 666, "C") + Text(305, 666, "D");
  const auto body = [&](const std::string& pen) {
    return Body("q " + pen + " w " + Grid({100, 300, 400}, {700, 680, 660}) + "Q\n" + text);
  };
  const XmlDocument thin = body("0.5");
  const XmlDocument thick = body("3");
  const std::string cell = "//w:tr[2]/w:tc[1]";
  EXPECT_THAT(thick.Values(cell + "//w:tcBorders/w:top/@w:sz"), ElementsAre("24"));
  EXPECT_NEAR(TextHeight(thick, cell) + 50, TextHeight(thin, cell), 10);
}

TEST(DocxTables, LeaveInSightTheLinesThatThePageDrawsOverTheirShading) {
  // A slanted line, as a chart plots, painted over a shaded cell and under a word: a reader would
  // paint the shading over it if it stood behind the text. An area stays behind, or it would hide
  // the word.
  struct Case {
    const char* drawing;
    const char* behindText;
  };
  const std::vector<Case> cases{
      {"1 0 0 RG 110 675 m 240 695 l S", "0"},
      {"1 0 0 rg 110 685 m 175 695 l 240 685 l 175 675 l h f", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    const XmlDocument body =
        Body("0 1 0 rg 100 640 300 60 re f 0 g\n" + Grid({100, 250, 400}, {700, 670, 640}) +
             c.drawing + "\n0 g" + Text(170, 682, "W"));
    EXPECT_THAT(body.Values("//w:tr[1]/w:tc[1]//w:shd/@w:fill"), ElementsAre("00FF00"));
    EXPECT_THAT(body.Values("//wp:anchor/@behindDoc"), ElementsAre(c.behindText));
  }
}

TEST(DocxTables, AreNotPartedByTheGridOfAChartThatTheyHold) {
  // A frame of two columns: rows at the left, and at the right a chart whose grid lines lie
  // between those rows. They would part the rows at the left.
  std::string frame = Line(100, 700, 500, 700) + Line(100, 600, 500, 600);
  for (const int x : {100, 300, 500}) frame += Line(x, 600, x, 700);
  for (const int y : {680, 660, 640, 620}) frame += Line(100, y, 300, y);
  for (const int row : {0, 1, 2, 3, 4})
    frame += Text(105, 686 - 20 * row, std::string(1, 'A' + row));
  const std::string plotted = "320 615 m 340 640 l 360 625 l 380 660 l 400 645 l 420 675 l S\n";
  const std::string chart =
      "310 610 180 80 re S 310 630 m 490 630 l 310 650 m 490 650 l 310 670 m "
      "490 670 l S\n" +
      plotted;
  const XmlDocument body = Body(frame + chart);
  EXPECT_THAT(Rows(body), ElementsAre("A|v", "B|^", "C|^", "D|^", "E|^"));
  EXPECT_EQ(body.Count("//wps:wsp//a:path[count(a:lnTo) = 5]"), 1U);

  // A cell drawn as a rectangle keeps its sides around a zigzag of its own.
  std::string cells;
  for (const int y : {660, 640, 620}) cells += "100 " + std::to_string(y) + " 200 20 re S\n";
  const XmlDocument zigzag =
      Body(cells + "110 625 m 130 635 l 150 625 l 170 635 l S\n" + Text(105, 646, "A"));
  EXPECT_THAT(Rows(zigzag), ElementsAre("", "A", ""));
}

TEST(DocxTables, LeaveTheAxesOfAChartToItsPicture) {
  // A frame as plotting programs draw one, with grid lines, ticks outside it and their labels,
  // around the dots that it plots. With ticks on one side only, it is a row of boxes.
  std::string grid = "100 500 200 150 re S\n";
  for (const int x : {150, 200, 250}) grid += Line(x, 500, x, 650);
  for (const int y : {550, 600}) grid += Line(100, y, 300, y);
  std::string foot;
  std::string side;
  for (const int x : {100, 150, 200, 250, 300}) {
    foot += Line(x, 500, x, 497) + Text(x - 3, 485, std::to_string(x / 50), 8);
  }
  for (const int y : {500, 550, 600, 650}) {
    side += Line(97, y, 100, y) + Text(85, y - 3, std::to_string(y / 50), 8);
  }
  std::string dots;
  for (const int x : {120, 170, 220, 270}) {
    const int y = x / 2 + 480;
    dots += (std::ostringstream() << x - 2 << ' ' << y << " m " << x - 2 << ' ' << y + 3 << ' '
                                  << x + 2 << ' ' << y + 3 << ' ' << x + 2 << ' ' << y << " c "
                                  << x + 2 << ' ' << y - 3 << ' ' << x - 2 << ' ' << y - 3 << ' '
                                  << x - 2 << ' ' << y << " c f\n")
                .str();
  }
  dots += Text(105, 630, "A", 8);
  struct Case {
    std::string ticks;
    size_t tables;
  };
  const std::vector<Case> cases{{foot + side, 0}, {foot, 1}};
  for (const Case& c : cases) {
    const XmlDocument body = Body(grid + c.ticks + dots);
    EXPECT_EQ(body.Count("//w:tbl"), c.tables);
    EXPECT_THAT(body.Text("//w:t"), testing::HasSubstr("A"));
  }
}

TEST(DocxTables, LeaveTheGraphPaperOfAChartToItsPicture) {
  // Graph paper in a frame of four strokes, with a curve traced over it: a chart, whatever its
  // lines. A stroke that crosses a few cells of a form, as a signature does, leaves it a table.
  std::string paper;
  for (int x = 100; x <= 300; x += 20) paper += Line(x, 500, x, 650);
  for (int y = 500; y <= 650; y += 15) paper += Line(100, y, 300, y);
  paper += "100 650 m 300 650 l 300 500 l 100 500 l s\n" + Text(230, 630, "Gain", 8);
  struct Case {
    std::string stroke;
    size_t tables;
  };
  const std::vector<Case> cases{{"102 520 m 160 640 220 510 298 600 c S\n", 0},
                                {"150 508 m 100 645 235 500 298 640 c S\n", 0},
                                {"110 505 m 130 512 145 505 l 165 510 l S\n", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke);
    const XmlDocument body = Body(paper + c.stroke);
    EXPECT_EQ(body.Count("//w:tbl"), c.tables);
    EXPECT_THAT(body.Text("//w:t"), testing::HasSubstr("Gain"));
  }
}

TEST(DocxTables, AreNotPartedByTheUnderlinesOfTheirText) {
  // Links set flush right in a cell, each underlined up to the cell's side.
  std::string content = Grid({100, 250, 400}, {700, 640});
  const std::vector<std::pair<std::string, std::string>> lines{
      {"A", "Aa Bb"}, {"B", "Cc Dd Ee"}, {"C", "Ff Gg Hh Ii"}};
  for (size_t i = 0; i < lines.size(); ++i) {
    const int baseline = 685 - 15 * static_cast<int>(i);
    const double width = 6.0 * static_cast<double>(lines[i].second.size());
    content += Text(105, baseline, lines[i].first) + "0 0 1 rg\n" +
               Text(399.6 - width, baseline, lines[i].second, 10, "F5") +
               (std::ostringstream()
                << 399.6 - width << ' ' << baseline - 1.5 << ' ' << width << " 0.5 re f 0 g\n")
                   .str();
  }
  const XmlDocument body = Body(content);
  EXPECT_THAT(Rows(body), ElementsAre("ABC|AaBbCcDdEeFfGgHhIi"));
  // Each still draws its line, in one shape of all three.
  EXPECT_EQ(body.Count("//wps:wsp//a:path"), 3U);

  // A row's line drawn cell by cell in a narrow table, each piece just under a heading, parts the
  // rows still.
  const XmlDocument pieces =
      Body(Grid({100, 130, 160}, {700, 640}) + Text(103, 682, "Year", 10, "F5") +
           Text(133, 682, "Year", 10, "F5") + "100.5 680.5 29 0.5 re f 130.5 680.5 29 0.5 re f\n" +
           Text(103, 660, "25", 10, "F5") + Text(133, 660, "31", 10, "F5"));
  EXPECT_THAT(Rows(pieces), ElementsAre("Year|Year", "25|31"));
}

TEST(DocxTables, PartColumnsOfTextThatNoRulingParts) {
  std::string content = Grid({100, 400}, {700, 680, 660, 640});
  for (const int row : {0, 1, 2}) {
    for (const int column : {0, 1, 2}) {
      content += Text(105 + 100 * column, 686 - 20 * row,
                      std::string(1, static_cast<char>('A' + 3 * row + column)));
    }
  }
  const XmlDocument body = Body(content);
  EXPECT_THAT(Rows(body), ElementsAre("A|B|C", "D|E|F", "G|H|I"));
  EXPECT_EQ(body.Text("//w:tr[1]/w:tc[1]//w:right/@w:val"), "nil");
}

TEST(DocxTables, KeepTheColumnsThatTheirTextParts) {
  // Only the middle row rules its columns. The heading runs across the first edge, and the
  // number meets the second one between two of its digits.
  const XmlDocument body = Body(Grid({100, 400}, {700, 680, 660, 640}) + Line(200, 660, 200, 680) +
                                Line(300, 660, 300, 680) + Text(150, 686, "Heading across") +
                                Text(105, 666, "A") + Text(205, 666, "B") + Text(305, 666, "C") +
                                Text(105, 646, "D") + Text(300 - 3 * 7.2, 646, "123456", 12, "F5"));
  EXPECT_THAT(Rows(body), ElementsAre("Headingacross3", "A|B|C", "D|1234562"));
  EXPECT_THAT(body.Values("//w:tr[3]//w:tcBorders/w:right/@w:val"), ElementsAre("nil", "single"));
}

TEST(DocxTables, KeepTheValuesOfARowApartAcrossEmptyCells) {
  // The filled last row draws no column edges. Its label and its first value are parted by two
  // empty cells; in one cell with them, the value would stand on a line of its own below the label.
  std::string content = "0.8 g 72 640 288 20 re f 0 g\n";
  for (const int x : {72, 150, 210, 260, 310, 360}) content += Line(x, 700, x, 660);
  for (const int y : {700, 680, 660, 640}) content += Line(72, y, 360, y);
  content += Text(76, 686, "Name") + Text(154, 686, "Unit") + Text(214, 686, "Size") +
             Text(264, 686, "N") + Text(314, 686, "M") + Text(76, 666, "Spain") +
             Text(154, 666, "Single") + Text(214, 666, "25g") + Text(286, 666, "36") +
             Text(336, 666, "40") + Text(76, 646, "Total") + Text(280, 646, "537") +
             Text(330, 646, "820");
  const XmlDocument body = Body(content);
  EXPECT_THAT(Rows(body),
              ElementsAre("Name|Unit|Size|N|M", "Spain|Single|25g|36|40", "Total3|537|820"));
  EXPECT_THAT(body.Values("//w:tr[3]/w:tc/w:p[.//w:t]"), testing::SizeIs(3));
}

TEST(DocxTables, KeepAWordWholeThatACellEdgeWouldCut) {
  // A thin filled bar under the upper line, clear of its letters, reaches a ruling and so joins
  // the table. Its left end lies inside the first word of the line below.
  const XmlDocument body =
      Body(Grid({72, 234, 340}, {700, 640}) + Text(150, 685, "Dakota Ethanol") +
           "150 679.6 84 0.7 re f\n" + Text(135, 670, "Eastern Cornbelt") + Text(250, 670, "9.5"));
  EXPECT_THAT(Rows(body), ElementsAre("v|DakotaEthanol|9.5v", "^|EasternCornbelt|^"));
}

TEST(DocxTables, KeepBlocksSideBySideInACellThatAWordJoins) {
  // The upper row rules an edge that the lower row leaves out and that runs through its first
  // word. The cell that this word joins holds the next word as well, on the same baseline.
  const XmlDocument body =
      Body(Grid({100, 400}, {700, 680, 660}) + Line(200, 700, 200, 680) + Text(105, 686, "A") +
           Text(205, 686, "B") + Text(200 - 3 * 7.2 - 0.2, 666, "Mon", 12, "F5") +
           Text(260, 666, "Tue"));
  EXPECT_THAT(Rows(body), ElementsAre("A|B2", "Mon2|Tue"));
}

TEST(DocxTables, KeepEachValueOnTheLineOfItsLabel) {
  // Under a filled header, one tall cell holds a column of numbers set flush right, one to a line,
  // and much narrower than the cell. None may join the line before it.
  std::string content = "1 1 0 rg 72 680 138 20 re f 0 g\n" +
                        Grid({72, 150, 210}, {700, 680, 600}) + Text(80, 686, "State") +
                        Text(154, 686, "N");
  const std::pair<const char*, double> values[] = {
      {"486", 16.68}, {"267", 16.68}, {"1,004", 25.02}, {"90", 11.12}, {"23", 11.12}};
  int y = 670;
  for (const auto& [value, width] : values) {
    content += Text(80, y, "State") + Text(208 - width, y, value, 10);
    y -= 12;
  }
  const XmlDocument body = Body(content);
  const std::string cell = "(//w:tr)[2]/w:tc[2]";
  EXPECT_EQ(body.Text(cell + "//w:t[. != ' ']"), "4862671,0049023");
  EXPECT_EQ(body.Count(cell + "/w:p[.//w:t]") + body.Count(cell + "//w:br"), std::size(values));
}

TEST(DocxTables, AreNotPartedByTheLeadersOfTheirRows) {
  const XmlDocument body = SoundPackage(LeaderedTable(), Format::Docx).Xml("word/document.xml");
  EXPECT_THAT(Rows(body), ElementsAre("AcuteChronicWork|4.512.03.1"));
  // The dots are still drawn, as dots, in one shape or several.
  EXPECT_EQ(body.Count("//wps:wsp[.//a:custDash]//a:pathLst/a:path"), 3U);

  // Leaders set in full stops that run across the column's edge by a dot leave the table whole.
  std::string typed = Grid({72, 250, 300}, {700, 640});
  const std::vector<std::pair<std::string, std::string>> rows{
      {"Acute", "4.5"}, {"Chronic", "12.0"}, {"Work", "3.1"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const int baseline = 686 - 20 * static_cast<int>(i);
    typed += Text(76, baseline, rows[i].first, 10) + Text(130, baseline, std::string(44, '.'), 10) +
             Text(260, baseline, rows[i].second, 10);
  }
  const XmlDocument typedBody = Body(typed);
  ASSERT_EQ(typedBody.Count("//w:tr"), 1U);
  EXPECT_EQ(typedBody.Text("//w:tc[last()]//w:t[. != ' ']"), "4.512.03.1");

  // Dots between the rows part them.
  std::string ruledOff = Grid({72, 250, 300}, {700, 640});
  for (size_t i = 0; i < rows.size(); ++i) {
    const int baseline = 686 - 20 * static_cast<int>(i);
    ruledOff += Text(76, baseline, rows[i].first, 10) + Text(260, baseline, rows[i].second, 10);
    if (i > 0) ruledOff += "q 1 J [0 3] 0 d " + Line(72, baseline + 14, 300, baseline + 14) + "Q\n";
  }
  EXPECT_THAT(Rows(Body(ruledOff)), ElementsAre("Acute|4.5", "Chronic|12.0", "Work|3.1"));
}

TEST(DocxTables, KeepTheRowsAtThePagesPitch) {
  // The lines of each row fill it down to the ruling below. A row is drawn as high as its text and
  // one border when that is more than its height.
  std::string content = Grid({100, 300}, {700, 664, 628});
  for (const int row : {0, 1}) {
    for (const int line : {0, 1, 2, 3, 4}) {
      content += Text(105, 694.2 - 36 * row - 7.2 * line, "Line", 6);
    }
  }
  const XmlDocument body = Body(content);
  ASSERT_THAT(Rows(body), ElementsAre("LineLineLineLineLine", "LineLineLineLineLine"));
  EXPECT_THAT(body.Values("//w:trHeight/@w:val"), ElementsAre("720", "720"));
  for (const std::string row : {"1", "2"}) {
    EXPECT_LE(TextHeight(body, "(//w:tr)[" + row + "]/w:tc"), 710) << row;
  }
}

TEST(DocxTables, AreNotMadeOfFramesSmallGridsOrDrawingsUnderText) {
  for (const std::string& content :
       {"100 600 200 100 re S\n" + Text(110, 650, "Word"),
        Grid({100, 114, 129}, {700, 650, 600}) + Text(200, 650, "Word"),
        Grid({100, 150, 200}, {700, 600}) + Text(132, 650, "Word", 16) +
            Text(132, 630, "Word", 16)}) {
    const XmlDocument body = Body(content);
    EXPECT_THAT(Rows(body), IsEmpty()) << content;
    EXPECT_THAT(body.Text("//w:t"), testing::HasSubstr("Word"));
  }
}

TEST(DocxTables, AreNotMadeOfBoxesWhoseCellsDoNotLineUp) {
  // A timetable: three columns of coloured boxes, each of its own heights, each holding a few
  // lines.
  const std::vector<std::vector<int>> heights{
      {60, 90, 45, 120}, {80, 50, 110, 75}, {45, 130, 70, 60}};
  std::string content = "0.5 w 0 G\n";
  size_t boxes = 0;
  for (size_t column = 0; column < heights.size(); ++column) {
    const int left = 100 + (120 * static_cast<int>(column));
    int upper = 740;
    for (const int height : heights[column]) {
      content += (std::ostringstream() << "0.8 0.9 1 rg " << left << ' ' << upper - height
                                       << " 120 " << height << " re B 0 g\n")
                     .str();
      for (int line = upper - 14; line > upper - height + 4; line -= 12)
        content += Text(left + 4, line, "Words of a session", 9);
      upper -= height;
      ++boxes;
    }
  }
  const XmlDocument body = Body(content);
  EXPECT_THAT(Rows(body), IsEmpty());
  EXPECT_EQ(body.Count("//wps:wsp//a:path"), boxes);
  EXPECT_THAT(body.Text("//w:t"), testing::HasSubstr("session"));

  // Boxes of the same rows and columns are a table still.
  const XmlDocument rows = Body(Grid({100, 220, 340}, {700, 640, 580}) + Text(105, 680, "A") +
                                Text(225, 680, "B") + Text(105, 620, "C") + Text(225, 620, "D"));
  EXPECT_THAT(Rows(rows), ElementsAre("A|B", "C|D"));
}

TEST(DocxTables, AreNotMadeOfThePagesBackground) {
  const XmlDocument body = Body("1 g 0 0 612 792 re f 0 0 612 792 re f 0 0 612 720 re f 0 g\n" +
                                Grid({100, 300, 500}, {700, 680, 660}) + Text(105, 686, "A") +
                                Text(305, 686, "B") + Text(105, 666, "C") + Text(305, 666, "D"));
  EXPECT_THAT(Rows(body), ElementsAre("A|B", "C|D"));
  EXPECT_THAT(body.Values("//w:gridCol/@w:w"), ElementsAre("4000", "4000"));
}

TEST(DocxTables, LeaveTheFillOfARectangleThatReachesBeyondThem) {
  // The background's upper edge is the table's lower ruling; its other edges lie on the paper's.
  const std::string table = Grid({100, 300, 500}, {740, 720, 700}) + Text(105, 726, "A") +
                            Text(305, 726, "B") + Text(105, 706, "C") + Text(305, 706, "D");
  const XmlDocument body = Body("0 0 1 rg 0 0 612 700 re f 0 g\n" + table);
  EXPECT_EQ(body.Count("//w:tbl"), 1U);
  const std::string background = "//wps:wsp[wps:spPr/a:solidFill/a:srgbClr/@val = '0000FF']";
  ASSERT_EQ(body.Count(background), 1U);
  EXPECT_THAT(body.Values(background + "//a:ext/@*"), ElementsAre("7772400", "8890000"));

  // A filled row that the table holds whole is drawn by the table alone.
  const XmlDocument shaded = Body("0 0 1 rg 100 720 400 20 re f 0 g\n" + table);
  EXPECT_THAT(shaded.Values("//w:tr[1]//w:shd/@w:fill"), ElementsAre("0000FF", "0000FF"));
  EXPECT_EQ(shaded.Count("//wps:wsp"), 0U);
}

TEST(DocxTables, TakeTheShadingOfRowsThatStopShortOfTheirFrame) {
  // A frame of six rows, none ruled from the next: the second, fourth and sixth are shaded by
  // boxes that end three points inside the frame.
  std::string content = "100 580 300 120 re S\n";
  for (int row = 0; row < 6; ++row) {
    const int top = 700 - 20 * row;
    if (row % 2 == 1) {
      content +=
          (std::ostringstream() << "0 0 1 rg 103 " << top - 20 << " 294 20 re f 0 g\n").str();
    }
    content += Text(105, top - 14, "L" + std::to_string(row)) +
               Text(305, top - 14, "V" + std::to_string(row));
  }
  const XmlDocument body = Body(content);
  EXPECT_THAT(Rows(body), ElementsAre("L0V0", "L1V1", "L2V2", "L3V3", "L4V4", "L5V5"));
  for (const int row : {1, 3, 5}) {
    const std::string cells = "//w:tr[" + std::to_string(row + 1) + "]//w:shd/@w:fill";
    EXPECT_THAT(body.Values(cells), ElementsAre("0000FF")) << row;
    EXPECT_THAT(body.Values("//w:tr[" + std::to_string(row) + "]//w:shd"), IsEmpty()) << row;
  }
  EXPECT_EQ(body.Count("//wps:wsp"), 0U);

  // One such box is a banner in a frame, and stays a shape.
  const XmlDocument banner = Body("100 580 300 120 re S 0 0 1 rg 103 660 294 20 re f 0 g\n" +
                                  Text(105, 666, "Heading") + Text(105, 600, "Text"));
  EXPECT_EQ(banner.Count("//w:tbl"), 0U);
  EXPECT_EQ(banner.Count("//wps:wsp[wps:spPr/a:solidFill/a:srgbClr/@val = '0000FF']"), 1U);
}

/// Each a square of 100 points with its lower left corner at (x, y).
std::string Picture(int x, int y) {
  return (std::ostringstream() << "q 100 0 0 100 " << x << ' ' << y << " cm /Im Do Q\n").str();
}
std::string WhiteBox(int x, int y) {
  return (std::ostringstream() << "1 g " << x << ' ' << y << " 100 100 re f 0 g\n").str();
}

TEST(DocxTables, AreNotMadeOfEmptyWhiteBoxesAmongPictures) {
  struct Case {
    const char* name;
    std::string content;
    size_t pictures;
  };
  const Case cases[] = {
      {"white boxes tile a grid with the pictures",
       Picture(200, 600) + Picture(100, 500) + WhiteBox(100, 600) + WhiteBox(200, 500) +
           Picture(300, 500) + WhiteBox(300, 600) + Text(100, 450, "Caption"),
       3},
      {"a white box behind a picture meets a shaded panel of text",
       WhiteBox(100, 500) + Picture(100, 500) + "0.9 0.95 0.9 rg 100 300 100 200 re f 0 g\n" +
           Text(110, 450, "Quote") + Text(110, 350, "Caption"),
       1},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    pdf.AddPage({.content = test.content,
                 .resources = "/XObject << /Im " + pdf.AddImage(1, 1, "FF0000") + " >>"});
    const XmlDocument body = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
    EXPECT_EQ(body.Count("//w:tbl"), 0) << test.name;
    EXPECT_EQ(body.Count("//pic:pic"), test.pictures) << test.name;
    EXPECT_THAT(body.Text("//w:t"), testing::HasSubstr("Caption")) << test.name;
  }

  // White boxes beside a picture that hold text are still cells.
  TinyPdf pdf;
  pdf.AddPage({.content = Picture(300, 600) + WhiteBox(100, 600) + WhiteBox(200, 600) +
                          WhiteBox(100, 500) + WhiteBox(200, 500) + Text(110, 650, "A") +
                          Text(210, 650, "B") + Text(110, 550, "C") + Text(210, 550, "D"),
               .resources = "/XObject << /Im " + pdf.AddImage(1, 1, "FF0000") + " >>"});
  const XmlDocument boxes = SoundPackage(pdf, Format::Docx).Xml("word/document.xml");
  EXPECT_THAT(Rows(boxes), ElementsAre("A|B", "C|D"));
}

TEST(DocxTables, ThatEndTheDocumentAreFollowedByALineOfOnePoint) {
  // An empty paragraph on an automatic line takes more room in LibreOffice than its tiny font,
  // and after a table that ends at the foot of the page it makes a page of its own.
  const XmlDocument body = Body(Text(30, 750, "Before") + Grid({30, 300, 580}, {740, 720, 700}) +
                                Text(35, 726, "A") + Text(305, 726, "B"));
  const std::string closing = "/w:document/w:body/w:tbl/following-sibling::w:p";
  ASSERT_EQ(body.Count(closing), 1);
  EXPECT_EQ(body.Text(closing + "/w:pPr/w:spacing/@w:lineRule"), "exact");
  EXPECT_EQ(body.Text(closing + "/w:pPr/w:spacing/@w:line"), "20");
}

TEST(DocxTables, StandInTheFlowUnlessTheyLeaveRoomAtASide) {
  const XmlDocument body = Body(Text(30, 750, "Before") + Grid({30, 300, 580}, {740, 720, 700}) +
                                Grid({30, 300, 580}, {695, 675, 655}) +
                                Grid({200, 300, 400}, {600, 580, 560}) + Text(30, 500, "After"));
  EXPECT_THAT(body.Values("//w:tbl/w:tblPr/w:tblInd/@w:w"), ElementsAre("100", "100"));
  EXPECT_THAT(body.Values("//w:tblpPr/@w:tblpX"), ElementsAre("4000"));
  EXPECT_THAT(body.Values("//w:tbl[following-sibling::*[1][not(self::w:p)]]"), IsEmpty());
  EXPECT_THAT(body.Text("//w:tbl[3]/following::w:t"), testing::StartsWith("After"));
}

TEST(DocxTables, InTheFlowCountTheLineOfTheParagraphBeforeThem) {
  // An empty paragraph on an automatic line is as high as the face that draws its font, which
  // differs between readers; the flow does not know that height, and the table would stand lower.
  const XmlDocument body = Body(Text(30, 750, "Before") + Grid({30, 300, 580}, {700, 680, 660}) +
                                Text(35, 686, "A") + Text(305, 686, "B"));
  const std::string before = "/w:document/w:body/w:tbl/preceding-sibling::w:p[1]/w:pPr/w:spacing";
  ASSERT_EQ(body.Count("/w:document/w:body/w:tbl/w:tblPr/w:tblInd"), 1);
  EXPECT_EQ(body.Text(before + "/@w:lineRule"), "exact");
  EXPECT_EQ(body.Text(before + "/@w:line"), std::to_string(kOnePointTwips));
}

TEST(DocxTables, ThatFloatKeepTheTextBelowClearOfTheirLowerEdge) {
  // A floating table stands below the paragraph that follows it, moved up by its tblpY, and its
  // lower border adds to its rows. A line that reaches over its lower edge is moved beside it.
  const XmlDocument body = Body(Text(72, 750, "Top") + Grid({150, 275, 400}, {460, 440, 420, 400}) +
                                Text(160, 445, "A") + Text(285, 405, "B") +
                                Text(72, 388, "Right under the table") + Text(72, 374, "Next"));
  const std::string table = "/w:document/w:body/w:tbl";
  ASSERT_EQ(body.Count(table + "/w:tblPr/w:tblpPr"), 1);
  const auto sum = [&body](const std::string& query) { return std::stod(body.Text(query)); };
  const std::string reserving = table + "/following-sibling::w:p[not(.//w:t)]/w:pPr/w:spacing";
  const double drawnBottom = kSpacerTwips + sum(table + "/w:tblPr/w:tblpPr/@w:tblpY") +
                             sum("sum(//w:trHeight/@w:val)") + kDrawnBorderTwips;
  const double reserved = sum("sum(" + table + "/preceding-sibling::w:p[1]//w:spacing/@w:line)") +
                          sum("sum(" + reserving + "/@w:line)") +
                          sum("sum(" + reserving + "/@w:after)");
  EXPECT_GE(reserved, drawnBottom);
}

TEST(DocxTables, ThatFloatStandWhereTheyAreDrawnBelowANarrowGap) {
  // A gap above the table too small for a spacer line of its own is still room above it: the
  // table stays where the page draws it, however close the text before it ends.
  const auto drawnTop = [](int aboveBaseline) {
    const XmlDocument body =
        Body(Text(72, aboveBaseline, "Above") + Grid({150, 275, 400}, {460, 440, 420, 400}) +
             Text(160, 445, "A") + Text(285, 405, "B"));
    const std::string table = "/w:document/w:body/w:tbl";
    EXPECT_EQ(body.Count(table + "/w:tblPr/w:tblpPr"), 1);
    const auto sum = [&body](const std::string& query) { return std::stod(body.Text(query)); };
    // The table stands below the paragraph that follows it, which follows all before it.
    const std::string before = table + "/preceding-sibling::w:p//w:pPr/w:spacing";
    return sum("sum(" + before + "/@w:before)") + sum("sum(" + before + "/@w:line)") +
           sum("sum(" + before + "/@w:after)") + kSpacerTwips +
           sum(table + "/w:tblPr/w:tblpPr/@w:tblpY");
  };
  const double nearest = drawnTop(466);
  for (const int aboveBaseline : {469, 472, 475}) {
    EXPECT_NEAR(drawnTop(aboveBaseline), nearest, 10) << aboveBaseline;
  }
}

TEST(DocxTables, ThatFloatKeepTheirRoomWhereColumnsBeginBelowThem) {
  // The last line that keeps the table's room ends the section. LibreOffice drops the line of an
  // empty paragraph that ends a section, and sets the space after it below the tallest column of
  // the section: the columns below would stand higher, or lower.
  std::string columns;
  for (int line = 0; line < 6; ++line) {
    columns +=
        Text(72, 360 - 14 * line, "Left" + std::to_string(100 + line) + " some words of text") +
        Text(330, 360 - 14 * line, "Right" + std::to_string(100 + line) + " some words of text");
  }
  const XmlDocument body = Body(Text(72, 750, "Top") + Grid({150, 275, 400}, {460, 440, 420, 400}) +
                                Text(160, 445, "A") + Text(285, 405, "B") + columns);
  const std::string table = "/w:document/w:body/w:tbl";
  ASSERT_EQ(body.Count(table + "/w:tblPr/w:tblpPr"), 1);
  const std::string ending = table + "/following-sibling::w:p[w:pPr/w:sectPr][1]";
  ASSERT_EQ(body.Count(ending), 1);
  ASSERT_EQ(body.Count("//w:cols[@w:num=2]"), 1);
  EXPECT_EQ(body.Text(ending + "//w:t"), " ");
  // As high as the line that it keeps, in every reader.
  EXPECT_EQ(body.Text(ending + "/w:pPr/w:spacing/@w:lineRule"), "exact");
  EXPECT_EQ(body.Text(ending + "/w:pPr/w:spacing/@w:line"), std::to_string(kSpacerTwips));
  EXPECT_EQ(body.Text(ending + "/w:r[w:t]/w:rPr/w:sz/@w:val"),
            body.Text(ending + "/w:pPr/w:rPr/w:sz/@w:val"));
  EXPECT_THAT(body.Values(ending + "/w:pPr/w:spacing/@w:after"), IsEmpty());
  EXPECT_GT(std::stoi(body.Text(ending + "/w:pPr/w:spacing/@w:before")), 0);
}

TEST(DocxTables, HoldTheHeightsOfTheirRowsWhereTheTextFits) {
  // Rows that grew with their text would carry the last rows of a full page onto the next one.
  const XmlDocument body = Body(RuledTable(40));
  ASSERT_EQ(body.Count("//w:tr"), 40);
  EXPECT_EQ(body.Count("//w:trHeight[@w:hRule='exact']"), 40);
  const std::string page = "/w:document/w:body";
  const double written = std::stod(body.Text("sum(" + page + "/w:p/w:pPr/w:spacing/@w:before)")) +
                         std::stod(body.Text("sum(" + page + "/w:p/w:pPr/w:spacing/@w:line)")) +
                         std::stod(body.Text("sum(" + page + "/w:p/w:pPr/w:spacing/@w:after)")) +
                         std::stod(body.Text("sum(//w:trHeight/@w:val)"));
  const double bodyHeight = std::stod(body.Text("//w:pgSz/@w:h")) -
                            std::stod(body.Text("//w:pgMar/@w:top")) -
                            std::stod(body.Text("//w:pgMar/@w:bottom"));
  EXPECT_LE(written, bodyHeight - kOnePointTwips);
  for (size_t row = 1; row <= 40; ++row) {
    const std::string cells = "(//w:tr)[" + std::to_string(row) + "]";
    const int height = std::stoi(body.Text(cells + "//w:trHeight/@w:val"));
    for (size_t column = 1; column <= 3; ++column) {
      EXPECT_LE(TextHeight(body, cells + "/w:tc[" + std::to_string(column) + "]"), height)
          << row << ' ' << column;
    }
  }

  // Text that the page draws below its cell needs the row to grow.
  const XmlDocument low = Body(Grid({100, 300, 500}, {700, 680, 660}) + Text(105, 686, "A") +
                               Text(105, 664, "B") + Text(305, 658, "Low"));
  EXPECT_THAT(Rows(low), ElementsAre("A|", "B|Low"));
  EXPECT_THAT(low.Values("//w:trHeight/@w:hRule"), ElementsAre("exact"));
}

// Rows lower than their text: an exact pitch below what the text's faces draw, in a row of exact
// height, cuts the values off. The pitch keeps the size of its text, or the page's pitch where that
// is lower, and the rows grow by what that takes; rows with room to spare keep their heights.
TEST(DocxTables, GiveTheirTextThePitchThatItsFacesDraw) {
  const auto table = [](int rowHeight) {
    std::vector<int> ys{700};
    std::string cells;
    for (int row = 1; row <= 4; ++row) {
      const double baseline = ys.back() - rowHeight + 1.6;
      cells += Text(75, baseline, "Label " + std::to_string(row), 9) +
               Text(250, baseline, std::to_string(100 + 17 * row) + ",07", 9);
      ys.push_back(ys.back() - rowHeight);
    }
    return Body(Grid({72, 200, 300}, ys) + cells + Text(72, 600, "After the table", 10));
  };
  const XmlDocument tight = table(8);
  ASSERT_EQ(tight.Count("//w:tr"), 4);
  const std::string cellText = "//w:tc/w:p[w:r/w:t[string-length() > 1]]";
  ASSERT_EQ(tight.Count(cellText), 8);
  for (size_t index = 1; index <= 8; ++index) {
    const std::string paragraph = "(" + cellText + ")[" + std::to_string(index) + "]";
    // The size, or the pitch of the rows where the page sets the lines closer.
    EXPECT_GE(std::stoi(tight.Text(paragraph + "/w:pPr/w:spacing/@w:line")),
              std::min(std::stoi(tight.Text(paragraph + "/w:r[1]/w:rPr/w:sz/@w:val")) * 10, 160))
        << index;
  }
  EXPECT_EQ(tight.Count("//w:trHeight[@w:hRule='exact']"), 0);
  EXPECT_THAT(Rows(tight),
              ElementsAre("Label1|117,07", "Label2|134,07", "Label3|151,07", "Label4|168,07"));

  EXPECT_EQ(table(14).Count("//w:trHeight[@w:hRule='exact']"), 4);
}

TEST(DocxTables, AreCutIntoPiecesThatWordCanHold) {
  std::vector<int> xs;
  for (int column = 0; column <= 70; ++column) xs.push_back(100 + 5 * column);
  const XmlDocument body = Body(Grid(xs, {700, 680, 660}));
  EXPECT_EQ(body.Count("//w:tbl[1]//w:gridCol"), 63U);
  EXPECT_EQ(body.Count("//w:tbl[2]//w:gridCol"), 7U);
  EXPECT_THAT(body.Values("//w:tblpPr/@w:tblpX"), ElementsAre("2000", "8300"));
}

TEST(DocxTables, AreCroppedToTheSelectedText) {
  const std::string content = Grid({100, 200, 300}, {700, 680, 660, 640, 620}) +
                              Text(105, 686, "A") + Text(105, 666, "B") + Text(105, 646, "C") +
                              Text(105, 626, "D");
  EXPECT_THAT(Rows(Body(content, {.selection = SelectedText{0, {{1, 2}}}})), ElementsAre("B", "C"));
}

/// A ruled table of three rows and three columns from (100, 440) to (400, 500), each cell holding
/// a letter from A on.
std::string LetteredTable() {
  std::string content = Grid({100, 200, 300, 400}, {500, 480, 460, 440});
  for (int place = 0; place < 9; ++place) {
    content += Text(105 + 100 * (place % 3), 486 - 20 * (place / 3),
                    std::string(1, static_cast<char>('A' + place)));
  }
  return content;
}

/// Of a letter of LetteredTable, in the space that the table is drawn in.
PointD LetterMiddle(char letter) {
  const int place = letter - 'A';
  return {109.0 + 100 * (place % 3), 490.0 - 20 * (place / 3)};
}

/// Where the page shows each drawing that `filter` picks, in points up from its lower left
/// corner: its box turned about its middle. With the text of its text box.
std::vector<std::pair<std::string, RectD>> ShownBoxes(const XmlDocument& body,
                                                      const std::string& filter) {
  constexpr double kEmuPerPoint = 12700;
  const double pageHeight = std::stod(body.Text("//w:pgSz/@w:h")) / 20;
  std::vector<std::pair<std::string, RectD>> shown;
  for (size_t index = 1; index <= body.Count("//wp:anchor[" + filter + "]"); ++index) {
    const std::string anchor = "(//wp:anchor[" + filter + "])[" + std::to_string(index) + "]";
    const auto number = [&](const std::string& path) {
      return std::stod(body.Text(anchor + path)) / kEmuPerPoint;
    };
    const bool quarterTurn = std::abs(std::stol(body.Text(anchor + "//a:xfrm/@rot")) / 5400000) % 2;
    double width = number("//a:xfrm/a:ext/@cx");
    double height = number("//a:xfrm/a:ext/@cy");
    const double middleX = number("/wp:positionH/wp:posOffset") + width / 2;
    const double middleY = pageHeight - number("/wp:positionV/wp:posOffset") - height / 2;
    if (quarterTurn) std::swap(width, height);
    shown.emplace_back(body.Text(anchor + "//w:t"),
                       RectD{middleX - width / 2, middleY - height / 2, middleX + width / 2,
                             middleY + height / 2});
  }
  return shown;
}

TEST(DocxTables, AreNotMadeOfTextThatThePageShowsTurned) {
  struct Turn {
    std::string name;
    TinyPage page;
    Matrix toShown;  ///< From the table's space to the page as shown.
  };
  const Turn turns[] = {
      {"page turned by its rotation",
       {.content = LetteredTable(), .width = 792, .height = 612, .rotation = 90},
       {0, -1, 1, 0, 0, 792}},
      {"table drawn turned",
       {.content = "q 0 1 -1 0 612 0 cm " + LetteredTable() + " Q"},
       {0, 1, -1, 0, 612, 0}},
      {"table drawn upside down",
       {.content = "q -1 0 0 -1 612 792 cm " + LetteredTable() + " Q"},
       {-1, 0, 0, -1, 612, 792}},
  };
  for (const Turn& turn : turns) {
    const XmlDocument body =
        SoundPackage(TinyPdf().AddPage(turn.page), Format::Docx).Xml("word/document.xml");
    EXPECT_EQ(body.Count("//w:tbl"), 0) << turn.name;
    EXPECT_EQ(body.Count("//w:t[not(ancestor::w:txbxContent)]"), 0) << turn.name;

    RectD rulings;
    for (const auto& [text, box] : ShownBoxes(body, "not(.//w:txbxContent)")) {
      rulings = rulings.IsEmpty() ? box : rulings.Union(box);
    }
    const RectD drawn = turn.toShown.MapBoundsD(RectD{100, 440, 400, 500});
    for (const auto& [got, want] : {std::pair{rulings.left, drawn.left},
                                    {rulings.top, drawn.top},
                                    {rulings.right, drawn.right},
                                    {rulings.bottom, drawn.bottom}}) {
      EXPECT_NEAR(got, want, 1) << turn.name;
    }
    EXPECT_EQ(body.Count("//a:lnTo"), 8) << turn.name;

    std::string letters;
    for (const auto& [text, box] : ShownBoxes(body, ".//w:txbxContent")) {
      for (const char letter : text) {
        if (letter == ' ') continue;
        letters += letter;
        const PointD middle = turn.toShown.Map(LetterMiddle(letter));
        EXPECT_TRUE(box.Inflated(2, 2).Contains(middle)) << turn.name << ' ' << letter;
      }
    }
    std::ranges::sort(letters);
    EXPECT_EQ(letters, "ABCDEFGHI") << turn.name;
  }
}

TEST(DocxTables, KeepTheTurnedWordsOfAnUprightTableInTextBoxes) {
  const XmlDocument body = Body(LetteredTable() + "BT /F1 6 Tf 0 1 -1 0 395 442 Tm (Up) Tj ET");
  EXPECT_THAT(Rows(body), ElementsAre("A|B|C", "D|E|F", "G|H|I"));
  EXPECT_EQ(body.Text("//w:txbxContent//w:t"), "Up ");
}

}  // namespace
}  // namespace foliant::test
