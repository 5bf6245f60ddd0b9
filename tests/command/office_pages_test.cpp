#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/host/command_process.h"
#include "support/sample_pdfs.h"
#include "support/temp_folder.h"

namespace foliant::test {
namespace {

/// What a shell command prints; the paths in it are the test's own.
std::string OutputOf(const std::string& command) {
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
  return output;
}

std::string PageCount(const std::filesystem::path& pdf) {
  return OutputOf("pdfinfo '" + pdf.string() + "' 2>/dev/null | awk '/^Pages:/ { print $2 }'");
}

/// Under a title, a small table of taxes at the left and a table of totals at the right, side by
/// side as an invoice sets them, and a row of notes across the page below both.
std::string TablesSideBySide() {
  std::string content = Text(40, 740, "Credit note", 18, "F2");
  const std::vector<int> taxes{580, 567, 554, 541};
  const std::vector<int> totals{580, 563, 546, 529};
  content += Grid({40, 150, 220, 290}, taxes) + Grid({400, 500, 572}, totals);
  for (size_t row = 0; row + 1 < taxes.size(); ++row) {
    const std::string name = std::to_string(row);
    content += Text(44, taxes[row + 1] + 3, "Tax " + name, 7) +
               Text(154, taxes[row + 1] + 3, name + ".00", 7) +
               Text(224, taxes[row + 1] + 3, name + ".10", 7) +
               Text(404, totals[row + 1] + 5, "Total " + name, 9, "F2") +
               Text(504, totals[row + 1] + 5, name + ".47", 9);
  }
  return content + Grid({40, 100, 572}, {505, 490}) + Text(44, 494, "Notes", 9, "F2") +
         Text(104, 494, "Returned after the can was found broken", 9);
}

/// `count` lines of Times down from (x, y), each of at least `length` characters and led by `tag`
/// and its number.
std::string TextLines(double x, double y, int count, size_t length, const std::string& tag) {
  constexpr std::array<std::string_view, 12> kWords = {"the",       "ability", "of",     "the",
                                                       "arts",      "to",      "make",   "the",
                                                       "invisible", "a",       "little", "more"};
  std::string content;
  for (int i = 0; i < count; ++i) {
    std::string line = tag + std::to_string(i);
    for (auto k = static_cast<size_t>(i); line.size() < length; ++k) {
      line += " " + std::string(kWords.at(k % kWords.size()));
    }
    content += Text(x, y - 12.5 * i, line, 10, "F4");
  }
  return content;
}

std::string Picture(int x, int y, int width, int height) {
  return "q " + std::to_string(width) + " 0 0 " + std::to_string(height) + " " + std::to_string(x) +
         " " + std::to_string(y) + " cm /Im1 Do Q\n";
}

/// An essay's two pages of text and pictures. On the first, text stands beside a picture and its
/// caption, and a row of pictures lies between paragraphs; on the second, small pictures stand at
/// the right of the text, and a row of pictures over captions, as columns, lies lower down.
TinyPdf PicturesBetweenColumns() {
  TinyPdf pdf;
  const std::string resources =
      "/XObject << /Im1 " + pdf.AddImage(2, 2, "3060c0c060303060c0c06030") + " >>";
  std::string first = TextLines(72, 720, 3, 95, "L") + Picture(72, 570, 130, 100) +
                      Text(72, 560, "The orbit of the planet as seen", 6) +
                      Text(72, 553, "from the earth, much enlarged", 6) +
                      TextLines(220, 670, 15, 60, "R") + TextLines(72, 525, 12, 95, "F");
  for (const int x : {110, 250, 390}) first += Picture(x, 280, 100, 80);
  first += TextLines(72, 265, 10, 95, "G") + Text(72, 30, "Memo", 8) + Text(300, 30, "9", 8);

  std::string second = TextLines(72, 720, 3, 95, "A") + TextLines(72, 680, 14, 80, "B");
  for (int k = 0; k < 5; ++k) second += Picture(470, 690 - 40 * k, 60, 30);
  second += TextLines(72, 490, 2, 95, "C");
  constexpr std::array<int, 4> kRow = {72, 190, 300, 400};
  for (size_t i = 0; i < kRow.size(); ++i) {
    // The longer captions start a line higher.
    const int top = i < 2 ? 370 : 377;
    second += Picture(kRow.at(i), 380, 90, 80) + Text(kRow.at(i), top, "Caption of this", 6) +
              Text(kRow.at(i), top - 7, "square and its", 6) +
              Text(kRow.at(i), top - 14, "neighbours", 6);
  }
  second += TextLines(72, 330, 6, 95, "D") + Text(72, 30, "Memo", 8) + Text(300, 30, "10", 8);
  pdf.AddPage({.content = first, .resources = resources});
  return pdf.AddPage({.content = second, .resources = resources});
}

/// A leaflet: at the left, text over a row of three short notes and a last paragraph; at the
/// right, a ruled panel from the top of the text down near the page's foot, beside all of them.
std::string PanelBesideColumns() {
  std::string content = TextLines(40, 740, 24, 70, "T");
  for (const int x : {40, 160, 280}) {
    content += Text(x, 430, "Note " + std::to_string(x), 10, "F2") + Text(x, 418, "in brief", 9);
  }
  content += TextLines(40, 390, 26, 70, "P");
  std::vector<int> rows;
  for (int y = 750; y >= 90; y -= 60) rows.push_back(y);
  content += Grid({420, 572}, rows);
  for (size_t row = 0; row + 1 < rows.size(); ++row) {
    content += Text(426, rows[row] - 14, "Panel " + std::to_string(row), 10);
  }
  return content;
}

/// A timetable in a face that the PDF only names, which a reader draws wider: boxes of two lines
/// in rows down to the page's foot, each line as full as its box lets it go, `size` points high at
/// a pitch of `lead`, below `margin` points at the box's top.
TinyPdf Timetable(double size, int lead, int margin) {
  constexpr std::array kColumns = {40, 70, 230, 400, 572};
  constexpr std::array<std::string_view, 16> kWords = {
      "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "morning", "evening", "service",
      "from",   "the",     "north",     "station",  "to",     "harbour", "and",     "back"};
  constexpr int kLines = 2;
  std::vector<int> ys;
  for (int y = 760; y >= 30; y -= kLines * lead + 2 * margin) ys.push_back(y);
  size_t word = 0;
  const auto fill = [&](int width) {
    std::string line(kWords.at(word++ % kWords.size()));
    for (;;) {
      const std::string longer = line + " " + std::string(kWords.at(word % kWords.size()));
      if (static_cast<double>(longer.size()) * size * kNarrowfaceWidth / 1000 > width) return line;
      line = longer;
      ++word;
    }
  };
  TinyPdf pdf;
  const std::string font = AddNarrowface(pdf);
  std::string content = Text(40, 765, "Timetable of the lines", 12) +
                        Grid(std::vector<int>(kColumns.begin(), kColumns.end()), ys);
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    // The face rises three quarters of its size above the baseline.
    const double baseline = ys[row] - margin - 0.75 * size;
    content += Text(43, baseline, std::to_string(row + 1), size, "N1");
    for (size_t column = 1; column + 1 < kColumns.size(); ++column) {
      for (int line = 0; line < kLines; ++line) {
        content += Text(kColumns.at(column) + 2, baseline - line * lead,
                        fill(kColumns.at(column + 1) - kColumns.at(column) - 4), size, "N1");
      }
    }
  }
  pdf.AddPage({.content = content + Text(300, 14, "1", 8), .fonts = "/N1 " + font});
  return pdf;
}

/// A large number, and beside it a heading over a short paragraph that starts under the number.
std::string NumberedItem(double x, double y, const std::string& number,
                         const std::string& heading) {
  constexpr std::array<std::string_view, 4> kLines = {
      "Lorem ipsum dolor sit amet,", "consectetur adipiscing elit, sed",
      "do eiusmod tempor incididunt ut", "labore et dolore magna aliqua."};
  std::string content = Text(x, y, number, 64, "F2") + Text(x + 87, y + 5, heading, 21, "F2");
  for (size_t i = 0; i < kLines.size(); ++i) {
    content += Text(x + 36, y - 20 - 20.5 * static_cast<double>(i), kLines.at(i), 14.3);
  }
  return content;
}

/// Three slides: two with bands and bullets, and one of four numbered items, set apart in pairs.
TinyPdf SlideDeck() {
  TinyPdf pdf;
  pdf.AddPage({.content = BandedSlide("Quarterly review", "1",
                                      {"Most roads are in good repair", "Bridges need paint",
                                       "Two culverts have failed"}),
               .width = kSlideWidth,
               .height = kSlideHeight});
  pdf.AddPage({.content = BandedSlide("Costs and the plan", "2",
                                      {"Repairs this year", "New culverts by the autumn"}),
               .width = kSlideWidth,
               .height = kSlideHeight});
  return pdf.AddPage(
      {.content = NumberedItem(46, 325, "01", "Lorem") + NumberedItem(370, 320, "03", "Dolor") +
                  NumberedItem(197, 123, "02", "Ipsum") + NumberedItem(521, 118, "04", "Sit"),
       .width = kSlideWidth,
       .height = kSlideHeight});
}

TEST(Office, ShowsTheDocumentOnAsManyPagesAsThePdf) {
  if (OutputOf("command -v soffice >/dev/null && command -v pdfinfo >/dev/null && echo found") !=
      "found\n") {
    FAIL() << "soffice or pdfinfo is missing; scripts/install-packages test installs them";
  }
  // Pages filled to their foot: a page number, a footer, the last rows of a table or a table that
  // reaches into the foot, whatever the weight of its rules, must not get a page of their own; nor
  // a page number that a wide margin sets high, under a body that the reader sets on more lines;
  // nor may the columns of tables that stand side by side, or of pictures and their captions; nor a
  // panel beside several sets of columns, which keeps its place at the top of its own. The graph
  // paper of charts is no table whose rows would grow, nor may the rows of a timetable whose lines,
  // set closer than their size, fill their boxes in a face that the reader draws wider. Nor may a
  // slide, whose bands are no tables and whose items, set apart at large sizes, stand at their
  // places.
  const std::pair<std::string, TinyPdf> inputs[] = {
      {"foot", PagesFilledToTheFoot(3)},
      {"footer", PagesWithATallFooter(3)},
      {"number", PageWithItsNumberHighAboveTheFoot()},
      {"rows", TinyPdf().AddPage({RuledTable(40)}).AddPage({RuledTable(40)})},
      {"table", TinyPdf(TableAtTheFoot())},
      {"widepen", TinyPdf(TableAtTheFoot(RowRules::WidePen))},
      {"bars", TinyPdf(TableAtTheFoot(RowRules::Bars))},
      {"charts", TinyPdf(ChartsOnGraphPaper())},
      {"sidebyside", TinyPdf(TablesSideBySide())},
      {"pictures", PicturesBetweenColumns()},
      {"panel", TinyPdf(PanelBesideColumns())},
      {"timetable", Timetable(12, 10, 1)},
      {"slides", SlideDeck()},
  };
  TempFolder folder;
  for (const auto& [name, pdf] : inputs) {
    SCOPED_TRACE(name);
    pdf.Save(folder.Path(name + ".pdf"));
    const Outcome outcome = CommandProcess(folder.Path(), {name + ".pdf", name + ".docx"}).Wait();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // Its own profile, so that it neither meets another instance nor needs a home or a display.
    OutputOf("cd '" + folder.Path().string() + "' && soffice -env:UserInstallation=file://" +
             folder.Path("profile").string() + " --headless --norestore --convert-to pdf " +
             "--outdir shown " + name + ".docx >/dev/null 2>&1");
    EXPECT_EQ(PageCount(folder.Path("shown") / (name + ".pdf")),
              PageCount(folder.Path(name + ".pdf")));
  }
}

}  // namespace
}  // namespace foliant::test
