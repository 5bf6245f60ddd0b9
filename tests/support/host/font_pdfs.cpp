/*
 * Builds TrueType programs of box glyphs and a PDF whose list bullets use one. BulletedList takes
 * the program from SymbolProgram, which patches the output of BoxProgram in place, and embeds it
 * as hexadecimal digits. The patches keep every length, so the table offsets stay valid.
 */
#include "support/host/font_pdfs.h"

#include <map>

#include "standalone/fonts/truetype_writer.h"
#include "support/cff_program.h"

namespace foliant::test {
namespace {

constexpr char32_t kFirstSymbol = 0xF000;

// Reads big-endian, as TrueType stores its numbers; `at` throws when the range leaves the program.
uint32_t ReadNumber(std::string_view bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t k = 0; k < size; ++k) value = value << 8 | static_cast<uint8_t>(bytes.at(at + k));
  return value;
}

/// The map of BoxProgram, marked as one of symbols, as the program of Wingdings has it, and its
/// code pages, where `declaresSymbols`, the symbol character set alone.
std::string SymbolProgram(char32_t code, uint16_t rights, bool declaresSymbols) {
  // Symbol fonts map their codes from U+F000 on, so the code 0xB7 becomes U+F0B7.
  std::string program = BoxProgram(std::u32string(1, kFirstSymbol + code), rights);
  for (uint32_t i = 0; i < ReadNumber(program, 4, 2); ++i) {
    // The directory follows a header of 12 bytes, with 16 for each table: the tag comes first and
    // the table's offset at byte 8. The third record thus starts at 44.
    const size_t record = 12 + 16 * i;
    const size_t table = ReadNumber(program, record + 8, 4);
    // The low byte of the encoding of the map's first subtable.
    if (program.substr(record, 4) == "cmap") program[table + 7] = 0;
    if (program.substr(record, 4) == "OS/2" && declaresSymbols) {
      constexpr size_t kCodePages = 78;
      // Sets the top bit of the first code page field, which stands for the symbol character set,
      // and clears its other bits.
      program.replace(table + kCodePages, 4, std::string("\x80\0\0\0", 4));
    }
  }
  return program;
}

}  // namespace

std::string BoxProgram(std::u32string_view characters, uint16_t rights) {
  std::map<char32_t, standalone::OutlineGlyph> glyphs;
  for (const char32_t character : characters) {
    // The advance of 500 matches the /Widths entry that BulletedList writes.
    glyphs[character] = {{{{0, 0}, {400, 0}, {400, 700}, {0, 700}}}, 500};
  }
  return standalone::WriteTrueType(
      {.family = "Boxes", .ascent = 800, .descent = -200, .embeddingRights = rights}, glyphs);
}

TinyPdf BulletedList(const BulletFace& bullets) {
  TinyPdf pdf;
  // Where char is signed, a code such as 0xB7 would otherwise turn negative and spoil both
  // /FirstChar and the mapped character.
  const auto code = static_cast<unsigned char>(bullets.code);
  const std::string file =
      pdf.AddStream("/Filter /ASCIIHexDecode",
                    HexOf(SymbolProgram(code, bullets.rights, bullets.declaresSymbols)));
  const std::string number = std::to_string(code);
  const std::string encoding =
      bullets.encoding.empty() ? "" : "/Encoding " + bullets.encoding + " ";
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+" + bullets.face + " /FirstChar " +
      number + " /LastChar " + number + " /Widths [500] " + encoding +
      "/FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+" + bullets.face +
      " /Flags 4 /FontBBox [0 -200 500 800] /ItalicAngle 0 /Ascent 800 /Descent -200 "
      "/CapHeight 700 /StemV 80 /FontFile2 " +
      file + " >> >>");
  // The code goes into the string unescaped, so it must not be a parenthesis or a backslash.
  const std::string bullet = std::string("(") + bullets.code + ") Tj";
  // Each Td moves from the start of the current line, so the texts begin at (72, 700), (90, 700),
  // (72, 680) and (90, 680).
  pdf.AddPage({.content = "BT /B1 12 Tf 72 700 Td " + bullet + " /F1 12 Tf 18 0 Td (First) Tj " +
                          "/B1 12 Tf -18 -20 Td " + bullet + " /F1 12 Tf 18 0 Td (Second) Tj ET",
               .fonts = "/B1 " + font});
  return pdf;
}

}  // namespace foliant::test
