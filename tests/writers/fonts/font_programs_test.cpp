/*
 * Checks reading a font program's table directory and wrapping such a program as an EOT font. The
 * directory cases are assembled from big-endian fields, each with its expected verdict. The EOT
 * test generates a TrueType font, wraps it and reads the little-endian header back at fixed
 * offsets.
 */
#include <gmock/gmock.h>

#include "standalone/fonts/truetype_writer.h"
#include "writers/fonts/eot_font.h"
#include "writers/fonts/font_tables.h"

namespace foliant {
namespace {

std::string BigEndian(uint64_t value, int bytes) {
  std::string text;
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
    text += static_cast<char>(value >> shift);
  return text;
}

/// An offset table with the given directory records, then `tail` bytes of zeros.
std::string Program(const std::vector<std::pair<uint32_t, uint32_t>>& tables, size_t tail,
                    uint16_t claimedTables = 0) {
  // The header takes 12 bytes and each record 16, so data after one record starts at 28. A
  // `claimedTables` of zero means the true count.
  std::string program = BigEndian(0x00010000, 4) +
                        BigEndian(claimedTables ? claimedTables : tables.size(), 2) +
                        std::string(6, '\0');
  for (const auto& [offset, length] : tables)
    program += "glyf" + BigEndian(0, 4) + BigEndian(offset, 4) + BigEndian(length, 4);
  return program + std::string(tail, '\0');
}

TEST(FontTables, RefuseAProgramThatIsShortOrReachesPastItsEnd) {
  struct Case {
    const char* what;
    std::string program;
    bool sound;
  };
  // One record and a tail of four make 32 bytes: 28 + 4 just fits, 28 + 8 does not, and 0xFFFFFFF0
  // + 0x20 wraps to 0x10 in 32 bits, which would seem to fit.
  const Case cases[] = {
      {"a table within", Program({{28, 4}}, 4), true},
      {"too short for a directory", std::string(20, '\0'), false},
      {"no tables", Program({}, 16), false},
      {"more tables than records", Program({{28, 4}}, 4, 2), false},
      {"a table past the end", Program({{28, 8}}, 4), false},
      {"an offset past the end", Program({{64, 0}}, 4), false},
      {"a sum beyond 32 bits", Program({{0xFFFFFFF0, 0x20}}, 4), false},
  };
  for (const Case& test : cases) {
    Vector<FontTable> tables;
    EXPECT_EQ(Succeeded(ReadTableDirectory(test.program, tables)), test.sound) << test.what;
  }
}

uint32_t LittleEndian(std::string_view bytes, size_t at, int size = 4) {
  uint32_t value = 0;
  // Starts at the highest byte, so 4C 50 gives 0x504C. Without the cast, a negative char would
  // spread its sign over the upper bits.
  for (int k = size; k-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
  return value;
}

TEST(EotFonts, RepeatTheProgramsFaceInTheHeaderAndHoldItByteForByte) {
  const std::map<char32_t, standalone::OutlineGlyph> glyphs{
      {U'x', {{{{0, 0}, {300, 0}, {300, 400}}}, 500}}};
  const std::string program = standalone::WriteTrueType(
      {.family = "Ab", .bold = true, .italic = true, .ascent = 800, .descent = -200}, glyphs);
  String eot;
  ASSERT_EQ(WriteEotFont(program, eot), S_OK);

  EXPECT_EQ(LittleEndian(eot, 0), eot.size());
  EXPECT_EQ(LittleEndian(eot, 4), program.size());
  EXPECT_EQ(LittleEndian(eot, 8), 0x00020001U);
  EXPECT_EQ(eot[27], 1) << "italic";
  EXPECT_EQ(LittleEndian(eot, 28), 700U) << "weight";
  EXPECT_EQ(LittleEndian(eot, 34, 2), 0x504CU);
  // The family name comes first: its size in bytes, then UTF-16 with the low byte first.
  EXPECT_EQ(LittleEndian(eot, 82, 2), 4U);
  // The explicit length keeps the zeros, at which a plain literal would end.
  EXPECT_EQ(std::string_view(eot).substr(84, 4), std::string_view("A\0b\0", 4));
  EXPECT_EQ(std::string_view(eot).substr(eot.size() - program.size()), program);

  String again;
  ASSERT_EQ(WriteEotFont(program, again), S_OK);
  EXPECT_EQ(again, eot);
  // Forty bytes hold the header and one whole record, but cut the second short.
  EXPECT_EQ(WriteEotFont(std::string_view(program).substr(0, 40), again), E_INVALIDARG);
}

}  // namespace
}  // namespace foliant
