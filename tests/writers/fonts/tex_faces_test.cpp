/*
 * Checks that text is recovered from Type 3 bitmap fonts whose glyph names and shapes say nothing
 * about their letters. Each case puts its words on a page in such a font, converts the page to
 * DOCX and compares the joined text. Between cases only the font's naming entry and the words
 * differ, so the same code can be expected to read differently: 0x1C is "fi" under ecrm1000 but
 * "ø" under cmbx12.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/cff_program.h"
#include "support/host/convert.h"

namespace foliant::test {
namespace {

/// A Type 3 font as TeX writes a font of bitmaps: every glyph a box, a /Differences that only
/// numbers the codes ("a16" for code 16), and no /ToUnicode. `naming` names it, such as
/// "/BaseFont /ecrm1000".
std::string AddBitmapFont(TinyPdf& pdf, const std::string& naming) {
  const std::string box = pdf.AddStream("", "500 0 0 0 400 700 d1 0 0 400 700 re f");
  std::string differences;
  std::string procedures;
  std::string widths;
  // All 256 codes share one box procedure. The names run in code order, so the single 0 that opens
  // /Differences numbers them all.
  for (int code = 0; code < 256; ++code) {
    const std::string name = "/a" + std::to_string(code);
    differences += " " + name;
    procedures += " " + name + " " + box;
    widths += " 500";
  }
  return pdf.AddObject("<< /Type /Font /Subtype /Type3 " + naming +
                       " /FontBBox [0 0 500 700] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 0 "
                       "/LastChar 255 /Widths [" +
                       widths + "] /Encoding << /Type /Encoding /Differences [0" + differences +
                       "] >> /CharProcs <<" + procedures + " >> /Resources << >> >>");
}

TEST(TexFaces, ReadTheCodesOfFontsOfBitmapsInTheLayoutThatTheirNamesTell) {
  // One word a line, as TeX draws no spaces.
  struct Case {
    const char* what;
    std::string naming;
    std::vector<std::string> words;
    std::string text;
  };
  // Literals are split where a hex digit follows an escape, since "\x152" would be read as one
  // escape rather than 0x15 and "2". The last case keeps its straight apostrophe, which the first
  // two turn into a curly one.
  const Case cases[] = {
      {"a European font: quotes, dashes and ligatures below the space",
       "/BaseFont /ecrm1000",
       {"\x10Quoted\x11", "\x12low\x11", "\x13in\x14",
        "1\x15"
        "2",
        "a\x16z", "\x1Cne", "o\x1B", "\x1Dy",
        "o\x1E"
        "ce",
        "mu\x1F"
        "e",
        "shelf\x17"
        "ful",
        "don't", "\x19\x1A", "na\xEFve",
        "\x8A\xF3"
        "d\xB9",
        "gro\xFF", "\xD7uvre"},
       "“Quoted”„low”«in»1–2a—zfineoffflyofficemuffleshelf\u200Cfuldon’tıȷnaïveŁódźgroßŒuvre"},
      {"a font of the first layout, named by its own name",
       "/Name /cmbx12",
       {"\x5CQuoted\x22",
        "1\x7B"
        "2",
        "a\x7Cz", "\x0Cne", "o\x0B", "\x0Dy",
        "o\x0E"
        "ce",
        "mu\x0F"
        "e",
        "don't", "\x19\x1A\x1B\x1C", "\x1D\x1E\x1F", "\x01\x0A"},
       "“Quoted”1–2a—zfineoffflyofficemuffledon’tßæœøÆŒØΔΩ"},
      {"a typewriter font of the first layout, which keeps ASCII",
       "/BaseFont /cmtt10",
       {"\"quoted\"", "a<b>", "x\\y", "{z}"},
       "\"quoted\"a<b>x\\y{z}"},
      {"a font whose name tells no layout", "/BaseFont /F12", {"don't"}, "don't"},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    const std::string font = AddBitmapFont(pdf, test.naming);
    std::string lines;
    // Hex strings spare the control codes, backslashes and quotes from escaping. Each word moves
    // the next line down 20 units, so the 17 words of the first case run from 700 to 380.
    for (const std::string& word : test.words) lines += "<" + HexOf(word) + " Tj 0 -20 Td ";
    pdf.AddPage({.content = "BT /X1 12 Tf 72 700 Td " + lines + "ET", .fonts = "/X1 " + font});
    std::string text = SoundPackage(pdf, Format::Docx).Xml("word/document.xml").Text("//w:t");
    // Spaces are dropped before comparing, so the expected texts have none and spacing between
    // words is not checked.
    std::erase(text, ' ');
    EXPECT_EQ(text, test.text) << test.what;
  }
}

}  // namespace
}  // namespace foliant::test
