#include <gmock/gmock.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "standalone/fonts/truetype_writer.h"
#include "support/cff_program.h"
#include "support/host/command_process.h"
#include "support/program_output.h"
#include "support/temp_folder.h"
#include "support/tiny_pdf.h"

namespace foliant::test {
namespace {

/// The widths of Times from the space to the tilde, in thousandths of the em.
constexpr std::array<int, 95> kTimesWidths = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};
constexpr double kSize = 11;
constexpr double kMeasure = 468;
constexpr std::string_view kParagraph =
    "The committee met on the third day of the month to review the proposals that had been sent "
    "in by the members of the association over the course of the past year. Each proposal was "
    "read aloud, discussed at some length, and then put to a vote of those present at the "
    "meeting. Several of the proposals concerned the upkeep of the old library building, which "
    "has suffered from damp in its lower rooms, and the committee agreed that a survey should be "
    "made before the winter. Others asked for longer opening hours on the weekend, for a reading "
    "room set aside for children, and for a small fund to buy newspapers from the neighbouring "
    "towns. The treasurer reported that the accounts were in good order and that the reserve "
    "would allow most of these requests to be granted without raising the yearly subscription.";

int WidthOf(char character) { return kTimesWidths.at(static_cast<size_t>(character - ' ')); }

double Width(std::string_view text) {
  double units = 0;
  for (const char character : text) units += WidthOf(character);
  return units * kSize / 1000;
}

/// The paragraph as a producer sets it at the widths of Times, its characters `charSpacing` points
/// closer or further apart: each line as full as it goes.
std::vector<std::string> Lines(double charSpacing) {
  std::vector<std::string> lines(1);
  std::istringstream words{std::string(kParagraph)};
  for (std::string word; words >> word;) {
    const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
    const double width = Width(longer) + charSpacing * static_cast<double>(longer.size());
    if (width > kMeasure && !lines.back().empty()) {
      lines.push_back(word);
    } else {
      lines.back() = longer;
    }
  }
  return lines;
}

/// Four such paragraphs in `font`, a line to a text object as many producers write them.
std::string Paragraphs(std::string_view font = "T1", double charSpacing = 0) {
  std::string content;
  double y = 720;
  for (int paragraph = 0; paragraph < 4; ++paragraph) {
    for (const std::string& line : Lines(charSpacing)) {
      content += "BT /" + std::string(font) + " " + std::to_string(kSize) + " Tf " +
                 std::to_string(charSpacing) + " Tc 72 " + std::to_string(y) + " Td (" + line +
                 ") Tj ET\n";
      y -= 13.5;
    }
    y -= 11;
  }
  return content;
}

std::string TimesWidths() {
  std::string widths = "/FirstChar 32 /LastChar 126 /Widths [";
  for (const int width : kTimesWidths) widths += std::to_string(width) + " ";
  return widths + "]";
}

std::string Descriptor(TinyPdf& pdf, std::string_view name, std::string_view program = "") {
  return pdf.AddObject("<< /Type /FontDescriptor /FontName /" + std::string(name) +
                       " /Flags 34 /FontBBox [-200 -250 1200 950] /ItalicAngle 0 /Ascent 917 "
                       "/Descent -219 /CapHeight 692 /StemV 80 " +
                       std::string(program) + " >>");
}

/// A serif face at the widths of Times, which the PDF names and does not embed; the face that
/// stands in for it is wider.
TinyPdf NamedSerif() {
  TinyPdf pdf;
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /TrueType /BaseFont /Georgia " + TimesWidths() +
      " /Encoding /WinAnsiEncoding /FontDescriptor " + Descriptor(pdf, "Georgia") + " >>");
  pdf.AddPage({.content = Paragraphs(), .fonts = "/T1 " + font});
  return pdf;
}

/// The same face embedded, its letters drawn as boxes.
TinyPdf EmbeddedSerif() {
  std::map<char32_t, standalone::OutlineGlyph> glyphs;
  for (char character = ' '; character <= '~'; ++character) {
    const auto width = static_cast<int16_t>(WidthOf(character));
    glyphs[static_cast<char32_t>(character)] = {{{{50, 0},
                                                  {static_cast<int16_t>(width - 50), 0},
                                                  {static_cast<int16_t>(width - 50), 600},
                                                  {50, 600}}},
                                                static_cast<uint16_t>(width)};
  }
  glyphs[U' '].contours.clear();
  TinyPdf pdf;
  const std::string program =
      pdf.AddStream("/Filter /ASCIIHexDecode",
                    HexOf(standalone::WriteTrueType(
                        {.family = "Georgia", .ascent = 917, .descent = -219}, glyphs)));
  const std::string font =
      pdf.AddObject("<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Georgia " + TimesWidths() +
                    " /Encoding /WinAnsiEncoding /FontDescriptor " +
                    Descriptor(pdf, "ABCDEF+Georgia", "/FontFile2 " + program) + " >>");
  pdf.AddPage({.content = Paragraphs(), .fonts = "/T1 " + font});
  return pdf;
}

/// The characters that the paragraphs show, each with its standard glyph name.
std::vector<std::pair<char, std::string>> ShownCharacters() {
  std::vector<std::pair<char, std::string>> shown;
  for (char character = ' '; character <= '~'; ++character) {
    const bool isLetter =
        (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    if (!isLetter && character != ' ' && character != '.' && character != ',') continue;
    shown.emplace_back(character, character == ' '   ? "space"
                                  : character == '.' ? "period"
                                  : character == ',' ? "comma"
                                                     : std::string(1, character));
  }
  return shown;
}

/// Type 3 text at the widths of Times, each letter a box, named by the standard glyph names.
TinyPdf TypeThree() {
  TinyPdf pdf;
  std::string procedures;
  std::string differences;
  for (const auto& [character, name] : ShownCharacters()) {
    const std::string width = std::to_string(WidthOf(character));
    const std::string glyph = character == ' '
                                  ? width + " 0 d0"
                                  : width + " 0 0 0 " + width + " 700 d1 50 0 " +
                                        std::to_string(WidthOf(character) - 100) + " 600 re f";
    procedures += "/" + name + " " + pdf.AddStream("", glyph) + " ";
    differences += std::to_string(static_cast<int>(character)) + " /" + name + " ";
  }
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
      "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << " +
      procedures + ">> /Encoding << /Type /Encoding /Differences [" + differences + "] >> " +
      TimesWidths() + " /Resources << >> >>");
  pdf.AddPage({.content = Paragraphs(), .fonts = "/T1 " + font});
  return pdf;
}

/// A subset of box glyphs at the widths of Times, whose own encoding draws them by the codes from
/// 1, to which the PDF gives a filler width of a full em as no text shows them. The text shows each
/// by its letter's code.
TinyPdf FillerCodes() {
  CffFont subset;
  std::string differences;
  std::string widths;
  for (const auto& [character, name] : ShownCharacters()) {
    subset.glyphs.push_back({name, WidthOf(character)});
    subset.codes.push_back(static_cast<uint8_t>(subset.glyphs.size()));
    differences += std::to_string(static_cast<int>(character)) + " /" + name + " ";
  }
  for (int code = 1; code < ' '; ++code)
    widths += code <= static_cast<int>(subset.glyphs.size()) ? "1000 " : "0 ";
  for (const int width : kTimesWidths) widths += std::to_string(width) + " ";
  TinyPdf pdf;
  const std::string program =
      pdf.AddStream("/Subtype /Type1C /Filter /ASCIIHexDecode", HexOf(CffProgram(subset)));
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Boxes /FirstChar 1 /LastChar 126 "
      "/Widths [" +
      widths + "] /Encoding << /Differences [" + differences + "] >> /FontDescriptor " +
      Descriptor(pdf, "ABCDEF+Boxes", "/FontFile3 " + program) + " >>");
  pdf.AddPage({.content = Paragraphs(), .fonts = "/T1 " + font});
  return pdf;
}

/// Times, which a reader has, with its characters set closer than a reader condenses them.
TinyPdf CondensedSerif() { return TinyPdf(Paragraphs("F4", -2.5)); }

/// The lines with text that a PDF shows, as pdftotext lays them out.
std::vector<std::string> ShownLines(const std::filesystem::path& pdf) {
  const std::optional<std::string> text = OutputOf({"pdftotext", "-layout", pdf, "-"});
  EXPECT_TRUE(text) << pdf;
  std::vector<std::string> lines;
  std::istringstream stream(text.value_or(""));
  for (std::string line; std::getline(stream, line);) {
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

int PagesOf(const std::filesystem::path& pdf) {
  const std::optional<std::string> info = OutputOf({"pdfinfo", pdf});
  const size_t at = info ? info->find("Pages:") : std::string::npos;
  return at == std::string::npos ? 0 : std::stoi(info->substr(at + 6));
}

struct Fixture {
  std::string name;
  TinyPdf pdf;
  std::vector<std::string> options;
};

// A face that the package does not carry is drawn in another, which may be wider, one that it
// carries takes the widths of the codes that the text shows, and a reader condenses text only so
// far. Each line must still fit, and where one does not, the paragraph must wrap again rather than
// leave a word alone on a line after each of ours.
TEST(Office, DrawsTheLinesOfAFaceThatDoesNotTravelAsThePdfDoes) {
  const Fixture fixtures[] = {{"named", NamedSerif(), {}},
                              {"typethree", TypeThree(), {}},
                              {"fillers", FillerCodes(), {}},
                              {"condensed", CondensedSerif(), {}},
                              {"embeddednone", EmbeddedSerif(), {"--option", "FontsEmbedMode=1"}}};
  const TempFolder folder;
  std::vector<std::string> office = {
      "soffice",      "-env:UserInstallation=file://" + folder.Path("profile").string(),
      "--headless",   "--norestore",
      "--convert-to", "pdf",
      "--outdir",     folder.Path("printed").string()};
  for (const Fixture& fixture : fixtures) {
    fixture.pdf.Save(folder.Path(fixture.name + ".pdf"));
    std::vector<std::string> arguments = {fixture.name + ".pdf", fixture.name + ".docx", "--quiet"};
    arguments.insert(arguments.end(), fixture.options.begin(), fixture.options.end());
    const Outcome outcome = CommandProcess(folder.Path(), arguments).Wait();
    ASSERT_EQ(outcome.exitCode, 0) << fixture.name << ": " << outcome.errors;
    office.push_back(folder.Path(fixture.name + ".docx").string());
  }
  ASSERT_TRUE(OutputOf(office))
      << "LibreOffice is missing; scripts/install-packages test installs it";

  for (const Fixture& fixture : fixtures) {
    const std::filesystem::path printed = folder.Path("printed/" + fixture.name + ".pdf");
    EXPECT_EQ(PagesOf(printed), 1) << fixture.name;
    EXPECT_EQ(ShownLines(printed).size(), ShownLines(folder.Path(fixture.name + ".pdf")).size())
        << fixture.name << ":\n"
        << testing::PrintToString(ShownLines(printed));
  }
}

}  // namespace
}  // namespace foliant::test
