/*
 * Exports small PDFs with only a part of them selected and checks what reaches the package. Each
 * word on the test pages marks a place, so the list of words found tells which pages, areas,
 * characters, items or annotations were kept. The ruled table is read back row by row instead,
 * since there the shape of what remains counts as well as its words.
 */
#include <gmock/gmock.h>

#include "support/host/convert.h"
#include "support/sample_pdfs.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;
using Rows = std::vector<std::string>;

constexpr const char* kWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"};

/// Those of kWords that stand anywhere in the package's markup.
std::vector<std::string> WordsIn(const PackageReader& package) {
  // Parts with other endings, such as .rels, are not searched. A word is found only where it
  // stands unbroken in the markup, and the result follows the order of kWords, not that of the
  // pages.
  std::string markup;
  for (const std::string& name : package.Names()) {
    if (name.ends_with(".xml")) markup += package.Content(name);
  }
  std::vector<std::string> found;
  for (const char* word : kWords) {
    if (markup.find(word) != std::string::npos) found.emplace_back(word);
  }
  return found;
}

std::string Note(int y, const std::string& text) {
  return "<< /Subtype /Text /Rect [400 " + std::to_string(y) + " 420 " + std::to_string(y + 20) +
         "] /Contents (" + text + ") >> ";
}

/// Three lines and two notes on the second page; the third is shown turned, which sets its text
/// upright.
TinyPdf ThreePages() {
  TinyPdf pdf(Text(72, 700, "Alpha"));
  pdf.AddPage(
      {.content = Text(72, 700, "Bravo") + Text(72, 500, "Charlie") + Text(72, 300, "Delta"),
       .annotations = Note(100, "Foxtrot") + Note(50, "Golf")});
  // The matrix takes (700, 500) to (112, 700), and the page's quarter turn shows that point at
  // (700, 500) again. The numbers given to Text are thus places on the page as shown.
  return pdf.AddPage(
      {.content = "0 1 -1 0 612 0 cm " + Text(700, 500, "Echo") + Text(72, 100, "Alpha"),
       .rotation = 90});
}

/// Three rows of three ruled cells. The page's text runs down each column in turn: "Ant", "Dog" and
/// "Gnu" are characters 0 to 8, and "Eel" and "Fox" begin at 12 and 21.
TinyPdf RuledTable() {
  const char* const cells[3][3] = {
      {"Ant", "Bee", "Cat"}, {"Dog", "Eel", "Fox"}, {"Gnu", "Hen", "Ibis"}};
  std::string content;
  for (int x = 100; x <= 400; x += 100) content += Line(x, 700, x, 640);
  for (int y = 700; y >= 640; y -= 20) content += Line(100, y, 400, y);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      content += Text(105 + 100 * column, 685 - 20 * row, cells[row][column]);
    }
  }
  return TinyPdf(content);
}

/// The table's rows, each with its cells' words between bars, such as "Eel|Fox".
Rows TableRows(const PackageReader& package, Format format) {
  const bool docx = format == Format::Docx;
  const XmlDocument sheet = package.Xml(docx ? "word/document.xml" : "xl/worksheets/sheet1.xml");
  // The parentheses make the later [r] count rows through the whole part; without them it would
  // count afresh within each parent.
  const std::string row = docx ? "(//w:tr)" : "(//x:row)";
  const std::string cell = docx ? "/w:tc" : "/x:c";
  const std::string text = docx ? "//w:t" : "//x:t";
  Rows rows(sheet.Count(row));
  for (size_t r = 1; r <= rows.size(); ++r) {
    const std::string cells = row + "[" + std::to_string(r) + "]" + cell;
    for (size_t c = 1; c <= sheet.Count(cells); ++c) {
      std::string words = sheet.Text(cells + "[" + std::to_string(c) + "]" + text);
      std::erase(words, ' ');
      rows[r - 1] += (c > 1 ? "|" : "") + words;
    }
  }
  return rows;
}

TEST(TextSelections, InATableKeepOnlyTheRowsAndColumnsThatTheyReach) {
  // Characters 12 to 17 are "Eel" and "Hen", one below the other, so two rows of one column
  // remain. Character 4 is the "o" of "Dog", which leaves a single cell.
  const std::pair<standalone::Selection, Rows> cases[] = {
      {SelectedText{0, {{12, 3}, {21, 3}}}, {"Eel|Fox"}},
      {SelectedText{0, {{12, 6}}}, {"Eel", "Hen"}},
      {SelectedText{0, {{4, 1}}}, {"o"}},
  };
  for (const Format format : {Format::Docx, Format::Xlsx}) {
    for (const auto& [selection, rows] : cases) {
      const PackageReader package = SoundPackage(RuledTable(), format, {.selection = selection});
      EXPECT_EQ(TableRows(package, format), rows)
          << standalone::NamesOf(format).extension << ' ' << rows.front();
    }
  }
}

class Selections : public testing::TestWithParam<Format> {
 protected:
  static std::vector<std::string> Exported(const standalone::Selection& selection) {
    return WordsIn(SoundPackage(ThreePages(), GetParam(), {.selection = selection}));
  }
};

TEST_P(Selections, OfPagesLeaveOutTheOthers) {
  // Pages count from 0. That 2 is asked for before 0 does not show here, because WordsIn has its
  // own order.
  EXPECT_THAT(Exported(SelectedPages{{2, 0}}), ElementsAre("Alpha", "Echo"));
}

TEST_P(Selections, OfAnAreaRemoveWhatLiesOutside) {
  EXPECT_THAT(Exported(SelectedArea{1, {50, 450, 300, 550}}), ElementsAre("Charlie"));
}

TEST_P(Selections, OfAnAreaAreMeasuredOnThePageAsShown) {
  // Before the page is turned, "Echo" stands at (112, 700), which this area does not hold.
  EXPECT_THAT(Exported(SelectedArea{2, {650, 450, 750, 600}}), ElementsAre("Echo"));
}

TEST_P(Selections, OfTextKeepOnlyThoseCharacters) {
  EXPECT_THAT(Exported(SelectedText{1, {{0, 5}}}), ElementsAre("Bravo"));
}

TEST_P(Selections, OfObjectsKeepOnlyThoseItems) {
  // Items count from 0 in the order of the content: 2 is the third line, "Delta".
  EXPECT_THAT(Exported(SelectedObjects{1, {{2}, {0}}}), ElementsAre("Bravo", "Delta"));
}

INSTANTIATE_TEST_SUITE_P(Formats, Selections, testing::ValuesIn(kEveryFormat), NameFormat);

TEST(AnnotationSelections, KeepOnlyThoseAnnotations) {
  for (const Format format : {Format::Docx, Format::Pptx}) {
    // Index 1 is the second note; the page's lines and the first note, "Foxtrot", must both be
    // gone.
    EXPECT_THAT(WordsIn(SoundPackage(ThreePages(), format, {.selection = SelectedAnnots{1, {1}}})),
                ElementsAre("Golf"));
  }
}

}  // namespace
}  // namespace foliant::test
