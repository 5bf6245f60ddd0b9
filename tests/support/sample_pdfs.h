#pragma once

// Documents that tests of several layers need.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/tiny_pdf.h"

namespace foliant::test {

/// Page n says "Page n".
inline TinyPdf NumberedPages(int count) {
  TinyPdf pdf;
  for (int page = 1; page <= count; ++page) {
    pdf.AddPage({Text(72, 700, "Page " + std::to_string(page))});
  }
  return pdf;
}

/// Pages of lines down to the foot, each ending in its number as a footer sets it. Each line says
/// "Line n", and so stands apart from the number.
inline TinyPdf PagesFilledToTheFoot(int count) {
  TinyPdf pdf;
  for (int page = 1; page <= count; ++page) {
    std::string content;
    for (int y = 760; y > 42; y -= 20) content += Text(72, y, "Line " + std::to_string(y));
    pdf.AddPage({content + Text(300, 22, std::to_string(page))});
  }
  return pdf;
}

/// Pages of lines down to the foot, and under them, close to the page's lower edge, a footer of a
/// large line over a small one, as a form sets the code that machines read it by. A reader gives
/// the large line more room than the page does.
inline TinyPdf PagesWithATallFooter(int count) {
  TinyPdf pdf;
  for (int page = 1; page <= count; ++page) {
    std::string content;
    for (int y = 760; y > 70; y -= 20) {
      const std::string line = "Line " + std::to_string(y) + " of the body text on page ";
      content += Text(72, y, line + std::to_string(page), 10);
    }
    const std::string code = "*06008050" + std::to_string(page) + "*";
    pdf.AddPage({content + Text(200, 10, code, 24) + Text(220, 1, "0 6 0 0 8", 8)});
  }
  return pdf;
}

/// In thousandths of the em: what each character of `AddNarrowface` advances by.
inline constexpr int kNarrowfaceWidth = 400;

/// Adds a face that the PDF only names and no reader has, narrower than any that stands in for
/// it, and returns its font.
inline std::string AddNarrowface(TinyPdf& pdf) {
  std::string widths;
  for (char character = ' '; character <= '~'; ++character) {
    widths += std::to_string(kNarrowfaceWidth) + " ";
  }
  const std::string descriptor = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /Narrowface /Flags 32 /FontBBox [-200 -250 1200 950] "
      "/ItalicAngle 0 /Ascent 750 /Descent -250 /CapHeight 700 /StemV 80 >>");
  return pdf.AddObject(
      "<< /Type /Font /Subtype /TrueType /BaseFont /Narrowface /FirstChar 32 /LastChar 126 "
      "/Widths [" +
      widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " + descriptor + " >>");
}

/// A page of lines in a face that the PDF only names and no reader has, narrower than any that
/// stands in for it, so that a reader sets the body on more lines than the page. Its number stands
/// well above the lower edge, where a wide bottom margin puts it, and far below the body.
inline TinyPdf PageWithItsNumberHighAboveTheFoot() {
  TinyPdf pdf;
  const std::string font = AddNarrowface(pdf);
  const std::string words =
      "The committee met on the third day of the month to review the proposals that had been "
      "sent in by the members of the association over the course of the past year ";
  std::string content;
  size_t at = 0;
  for (int y = 740; y > 170; y -= 14) {
    std::string line;
    for (int word = 0; word < 14; ++word) {
      const size_t end = words.find(' ', at);
      line += words.substr(at, end - at) + (word < 13 ? " " : "");
      at = end + 1 == words.size() ? 0 : end + 1;
    }
    content += Text(72, y, line, 11, "N1");
  }
  pdf.AddPage({.content = content + Text(300, 96, "7", 11), .fonts = "/N1 " + font});
  return pdf;
}

/// A stroke from (x0, y0) to (x1, y1).
inline std::string Line(int x0, int y0, int x1, int y1) {
  return std::to_string(x0) + ' ' + std::to_string(y0) + " m " + std::to_string(x1) + ' ' +
         std::to_string(y1) + " l S\n";
}

/// Rulings at all the x and all the y, each from the first to the last of the others.
inline std::string Grid(const std::vector<int>& xs, const std::vector<int>& ys) {
  std::string content;
  for (const int x : xs) content += Line(x, ys.front(), x, ys.back());
  for (const int y : ys) content += Line(xs.front(), y, xs.back(), y);
  return content;
}

inline constexpr double kSlideWidth = 794;
inline constexpr double kSlideHeight = 446;

/// A band across a slide, drawn as a gradient often is: stripes of a colour that changes.
inline std::string Band(double y, double height) {
  constexpr int kStripes = 40;
  constexpr double kStripe = kSlideWidth / kStripes;
  std::string content;
  for (int i = 0; i < kStripes; ++i) {
    content += "q 0.1 " + std::to_string(0.3 + 0.5 * i / kStripes) + " 0.8 rg " +
               std::to_string(i * kStripe) + ' ' + std::to_string(y) + ' ' +
               std::to_string(kStripe + 0.3) + ' ' + std::to_string(height) + " re f Q\n";
  }
  return content;
}

/// A slide of kSlideWidth by kSlideHeight with its title in a band at the top, its date and number
/// in one at the foot, and a bullet for each of `points`.
inline std::string BandedSlide(const std::string& title, const std::string& number,
                               const std::vector<std::string>& points) {
  std::string content = Band(386, 60) + "1 1 1 rg\n" + Text(40, 405, title, 30, "F2") + "0 g\n";
  for (size_t i = 0; i < points.size(); ++i) {
    content += Text(60, 320 - 44.0 * static_cast<double>(i), "- " + points[i], 22);
  }
  return content + Band(0, 30) + "1 1 1 rg\n" + Text(40, 11, "12/30/2026", 11) +
         Text(750, 11, number, 11) + "0 g\n";
}

/// A ruled table of `rows` rows under a title, and the page's number at its foot. Every third row
/// has a cell of two lines; the text of the others stands below a space in the middle of its row.
inline std::string RuledTable(int rows) {
  std::string cells;
  std::vector<int> ys{755};
  for (int row = 1; row <= rows; ++row) {
    const int top = ys.back();
    const bool wraps = row % 3 == 2;
    const std::string name = std::to_string(row);
    cells += Text(44, top - 12, "R" + name, 10) + Text(404, top - 12, name + ".50", 10);
    cells += wraps ? Text(144, top - 11, "First line of a wrapped cell in row " + name, 10) +
                         Text(144, top - 21, "and its second line", 10)
                   : Text(144, top - 12, "Item " + name + " of the list", 10);
    ys.push_back(top - (wraps ? 24 : 15));
  }
  return Text(40, 770, "Ruled table with many rows", 14) + Grid({40, 140, 400, 572}, ys) + cells +
         Text(300, 20, "1");
}

/// A title and 30 lines of text, down to the middle of the page.
inline std::string LinesAboveATable(const std::string& title) {
  std::string content = Text(40, 770, title, 14);
  for (int line = 0; line < 30; ++line) {
    content += Text(40, 750 - 14 * line,
                    "Paragraph line " + std::to_string(line) + " of the text above the table", 10);
  }
  return content;
}

/// The lines between the 16 rows of a table under `LinesAboveATable`, down into the page's foot.
inline std::vector<int> RowLinesToTheFoot() {
  std::vector<int> ys;
  for (int y = 340; y >= 20; y -= 20) ys.push_back(y);
  return ys;
}

/// What parts the rows of a table: strokes of the default pen, strokes of a pen 1.5 points wide,
/// or bars two points high that only a fill paints.
enum class RowRules { Pen, WidePen, Bars };

/// A rule of that kind across a table from `left` to `right` at `y`.
inline std::string RowRule(RowRules rules, int left, int right, int y) {
  switch (rules) {
    case RowRules::WidePen: return "q 1.5 w " + Line(left, y, right, y) + "Q\n";
    case RowRules::Bars:
      return std::to_string(left) + ' ' + std::to_string(y - 1) + ' ' +
             std::to_string(right - left) + " 2 re f\n";
    case RowRules::Pen: break;
  }
  return Line(left, y, right, y);
}

/// Lines of text and, right under them, a ruled table of 16 rows down into the page's foot, with
/// nothing below it. The text of each row stands above a space at the row's foot.
inline std::string TableAtTheFoot(RowRules rules = RowRules::Pen) {
  std::string content = LinesAboveATable("Report with a table at its foot");
  const std::vector<int> ys = RowLinesToTheFoot();
  for (const int x : {40, 200, 572}) content += Line(x, ys.front(), x, ys.back());
  for (const int y : ys) content += RowRule(rules, 40, 572, y);
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    const std::string name = std::to_string(row);
    content += Text(44, ys[row + 1] + 7, "Row " + name, 10) +
               Text(204, ys[row + 1] + 7, "Value " + name, 10);
  }
  return content;
}

/// Lines of text and, under them, a ruled table of 16 rows down into the page's foot that is
/// narrower than the text, so that it floats. The text of each row stands at its top.
inline std::string FloatingTableAtTheFoot() {
  std::string content = LinesAboveATable("Report with a narrow table at its foot");
  const std::vector<int> ys = RowLinesToTheFoot();
  content += Grid({40, 200, 300}, ys);
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    const std::string name = std::to_string(row);
    content += Text(44, ys[row] - 12, "Team " + name, 10) +
               Text(204, ys[row] - 12, std::to_string(row * 3), 10);
  }
  return content;
}

/// A chart as data sheets draw one: graph paper of four decades in a frame of four strokes, the
/// value traced over it as a curve, a legend within over the narrow columns at a decade's end, and
/// the labels of its axes around it.
inline std::string ChartOnGraphPaper(int left, int bottom, const std::string& caption) {
  constexpr int kWidth = 220;
  constexpr int kHeight = 300;
  constexpr int kDecade = kWidth / 4;
  // Where 2 to 9 stand in a decade of 1000, at a logarithmic scale.
  constexpr int kLogarithms[] = {301, 477, 602, 699, 778, 845, 903, 954};
  std::string chart;
  for (int x = left; x <= left + kWidth; x += kDecade) {
    chart += Line(x, bottom, x, bottom + kHeight);
    for (const int logarithm : kLogarithms) {
      const int minor = x + kDecade * logarithm / 1000;
      if (x < left + kWidth) chart += Line(minor, bottom, minor, bottom + kHeight);
    }
  }
  for (int y = bottom; y <= bottom + kHeight; y += 9) chart += Line(left, y, left + kWidth, y);
  const auto at = [](int x, int y) { return std::to_string(x) + ' ' + std::to_string(y) + ' '; };
  chart += at(left, bottom + kHeight) + "m " + at(left + kWidth, bottom + kHeight) + "l " +
           at(left + kWidth, bottom) + "l " + at(left, bottom) + "l s\n";
  chart += at(left + 2, bottom + 20) + "m " + at(left + 60, bottom + 150) +
           at(left + 150, bottom + 40) + at(left + kWidth - 2, bottom + 120) + "c S\n";
  const std::string legend[] = {"Vs = 15 V", "Ta = 25 C", "RL = 10 k", "f = 1 kHz"};
  for (int line = 0; line < 4; ++line)
    chart += Text(left + 150, bottom + kHeight - 20 - 9 * line, legend[line], 7);
  for (int tick = 0; tick <= 4; ++tick)
    chart += Text(left + tick * kDecade - 4, bottom - 9, std::to_string(tick * 5), 7);
  for (int tick = 0; tick <= 10; ++tick)
    chart += Text(left - 24, bottom + tick * 30 - 2, std::to_string(tick * 10 - 100), 7);
  return chart + Text(left + 40, bottom - 24, caption, 9);
}

/// A heading and four such charts, two by two, filling the page.
inline std::string ChartsOnGraphPaper() {
  return Text(40, 770, "Typical performance characteristics", 14) +
         ChartOnGraphPaper(60, 410, "Figure 1. Gain") +
         ChartOnGraphPaper(330, 410, "Figure 2. Noise") +
         ChartOnGraphPaper(60, 60, "Figure 3. Distortion") +
         ChartOnGraphPaper(330, 60, "Figure 4. Crosstalk") + Text(300, 30, "7", 9);
}

/// One empty page, encrypted and with every right withheld. `userKey` is the hexadecimal /U entry.
inline TinyPdf EncryptedPdf(const std::string& userKey) {
  TinyPdf pdf("");
  return pdf.AddToTrailer("/ID [(id) (id)] /Encrypt << /Filter /Standard /V 1 /R 2 /P -64 /O (" +
                          std::string(32, 'o') + ") /U <" + userKey + "> >>");
}

/// Opens without a password, and forbids copying.
inline TinyPdf ProtectedPdf() {
  return EncryptedPdf("9b4979a8dff5086cf6263ec10f885040230033e0940efe7aac63eafcf63b42c2");
}

/// Does not open without a password.
inline TinyPdf LockedPdf() { return EncryptedPdf(std::string(64, '7')); }

/// A ruled table of two columns, from x 72 to 300, whose labels each lead on to their values by a
/// line of dots at the height of their baseline, as "Acute ..... 4.5" does. The dots start at one
/// place for every label and end at the edge of the column.
inline TinyPdf LeaderedTable() {
  std::string content = "72 640 228 60 re S 250 700 m 250 640 l S\n";
  const std::pair<const char*, const char*> rows[] = {
      {"Acute", "4.5"}, {"Chronic", "12.0"}, {"Work", "3.1"}};
  int baseline = 686;
  for (const auto& [label, value] : rows) {
    const std::string dots = std::to_string(baseline + 1);
    content += Text(76, baseline, label, 10) + Text(260, baseline, value, 10) +
               "q 1 J [0 3] 0 d 130 " + dots + " m 250 " + dots + " l S Q\n";
    baseline -= 20;
  }
  return TinyPdf(content);
}

inline TinyPdf XfaPdf() {
  TinyPdf pdf = NumberedPages(1);
  return pdf.AddToCatalog("/AcroForm << /Fields [] /XFA " + pdf.AddStream("", "<xdp/>") + " >>");
}

/// A paragraph of Japanese in two vertical lines of 14-point ideographs, the right one first, with
/// the Latin word "PDF" turned to run down the second. A font that writes from top to bottom sets
/// the ideographs, or else one placed glyph by glyph.
inline TinyPdf VerticalPdf(bool byFont) {
  constexpr std::u32string_view kCharacters = U"縦書きの文章二行目";
  constexpr double kSize = 14;
  TinyPdf pdf;
  const std::string font = pdf.AddCompositeFont(kCharacters, byFont ? "Identity-V" : "Identity-H");
  // The top of each glyph's room, from which the next is an em lower.
  const auto column = [&](double middle, double top, std::u32string_view text) {
    if (byFont) {
      return "BT /K1 14 Tf " + std::to_string(middle) + " " + std::to_string(top) + " Td " +
             CompositeCodes(kCharacters, text) + " Tj ET\n";
    }
    std::string content;
    for (const char32_t character : text) {
      top -= kSize;
      content += "BT /K1 14 Tf " + std::to_string(middle - kSize / 2) + " " +
                 std::to_string(top + 0.12 * kSize) + " Td " +
                 CompositeCodes(kCharacters, std::u32string(1, character)) + " Tj ET\n";
    }
    return content;
  };
  // Helvetica's P, D and F are 0.667, 0.722 and 0.611 ems wide.
  constexpr double kWordLength = 2 * kSize;
  const std::string content =
      column(400, 700, U"縦書きの文章二行目") + column(375, 700, U"二行目") +
      "BT /F1 14 Tf 0 -1 1 0 371 658 Tm (PDF) Tj ET\n" + column(375, 658 - kWordLength, U"文章");
  pdf.AddPage({.content = content, .fonts = "/K1 " + font});
  return pdf;
}

}  // namespace foliant::test
