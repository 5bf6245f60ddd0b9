/*
 * Assembles a compact font program in memory, with one box-shaped glyph for each requested entry.
 * The parts are built as separate byte strings first, since the top dictionary must hold the
 * offsets of those that follow it. CffProgram therefore builds that dictionary twice, once to
 * measure it and once with the real offsets. Names, charset, codes and glyph programs all follow
 * the order of the font's glyph list, which is what ties them together.
 */
#include "support/cff_program.h"

namespace foliant::test {
namespace {

/// The first string id that a program gives its own strings; the lower ones are standard names.
constexpr int kFirstCustomString = 391;
constexpr int kBoxHeight = 700;
constexpr int kBoxMargin = 50;

// Operators of the top dictionary and of the glyph programs.
constexpr char kCharset = 15;
constexpr char kEncoding = 16;
constexpr char kCharStrings = 17;
constexpr char kPrivate = 18;
constexpr char kDefaultWidth = 20;
constexpr char kEscape = 12;
constexpr char kItalicAngle = 2;
constexpr char kMoveBy = 21;
constexpr char kLinesBy = 5;
constexpr char kEndGlyph = 14;
constexpr char kShortInteger = 28;

// Highest byte first, keeping only the low `bytes` bytes: 391 in two bytes gives 01 87.
std::string BigEndian(uint32_t value, int bytes) {
  std::string text;
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
    text += static_cast<char>(value >> shift);
  return text;
}

/// An integer of a glyph program.
std::string GlyphNumber(int value) {
  return kShortInteger + BigEndian(static_cast<uint16_t>(static_cast<int16_t>(value)), 2);
}

/// The width first, then a closed box: the last edge back to the start is implied.
std::string BoxGlyph(const CffGlyph& glyph) {
  // With a width of 500 the side is 400: the pen moves to (50, 0), then draws by (400, 0), (slant,
  // 700) and (-400, 0). The move takes two operands, so the extra one in front is read as the
  // width.
  const int side = glyph.width - 2 * kBoxMargin;
  std::string program = GlyphNumber(glyph.width) + GlyphNumber(kBoxMargin) + GlyphNumber(0);
  program += kMoveBy;
  for (const int step : {side, 0, glyph.slant, kBoxHeight, -side, 0}) program += GlyphNumber(step);
  return program + kLinesBy + kEndGlyph;
}

}  // namespace

std::string CffIndex(const std::vector<std::string>& items) {
  std::string index = BigEndian(static_cast<uint32_t>(items.size()), 2);
  if (items.empty()) return index;
  index += '\2';
  // Offsets count from the byte before the data, so the first is 1, and a last one marks the end:
  // items of 2 and 1 bytes give 1, 3, 4. Two bytes limit them to 65535.
  uint32_t offset = 1;
  index += BigEndian(offset, 2);
  for (const std::string& item : items) index += BigEndian(offset += item.size(), 2);
  for (const std::string& item : items) index += item;
  return index;
}

std::string CffNumber(int32_t value) { return '\x1d' + BigEndian(static_cast<uint32_t>(value), 4); }

std::string CffProgram(const CffFont& font) {
  std::vector<std::string> names;
  std::vector<std::string> glyphs{std::string(1, kEndGlyph)};
  // Format 0. Glyph 0 is left out of the list, so the string ids start with glyph 1 and must run
  // in the order of `names`.
  std::string charset(1, '\0');
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    names.push_back(font.glyphs[i].name);
    glyphs.push_back(BoxGlyph(font.glyphs[i]));
    charset += BigEndian(static_cast<uint32_t>(kFirstCustomString + i), 2);
  }
  std::string encoding;
  if (!font.codes.empty()) {
    // Format 0 again, with a count of one byte, so at most 255 codes fit.
    encoding = std::string(1, '\0') + static_cast<char>(font.codes.size());
    for (const uint8_t code : font.codes) encoding += static_cast<char>(code);
  }
  const std::string privateDict = CffNumber(0) + kDefaultWidth;
  const std::string charStrings = CffIndex(glyphs);

  // The offsets in the top dictionary take five bytes each, so its size is known beforehand.
  const auto top = [&](size_t charsetAt) {
    const size_t encodingAt = charsetAt + charset.size();
    const size_t charStringsAt = encodingAt + encoding.size();
    const size_t privateAt = charStringsAt + charStrings.size();
    std::string dict = CffNumber(font.italicAngle) + kEscape + kItalicAngle;
    dict += CffNumber(static_cast<int32_t>(charsetAt)) + kCharset;
    if (!encoding.empty()) dict += CffNumber(static_cast<int32_t>(encodingAt)) + kEncoding;
    dict += CffNumber(static_cast<int32_t>(charStringsAt)) + kCharStrings;
    return dict + CffNumber(static_cast<int32_t>(privateDict.size())) +
           CffNumber(static_cast<int32_t>(privateAt)) + kPrivate;
  };
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  const std::string header("\1\0\4\2", 4);
  const std::string nameIndex = CffIndex({font.name});
  const std::string strings = CffIndex(names);
  const std::string globalSubroutines = CffIndex({});
  // The zero offset serves only to measure the index. The sum must cover just what the return
  // below puts before the charset, and `top` must add up the later parts in the same order.
  const size_t charsetAt = header.size() + nameIndex.size() + CffIndex({top(0)}).size() +
                           strings.size() + globalSubroutines.size();
  return header + nameIndex + CffIndex({top(charsetAt)}) + strings + globalSubroutines + charset +
         encoding + charStrings + privateDict;
}

std::string HexOf(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (const char byte : bytes) {
    // Without the cast, a byte from 0x80 up could be negative where char is signed, and index
    // outside the digits.
    hex += kDigits[static_cast<uint8_t>(byte) >> 4];
    hex += kDigits[static_cast<uint8_t>(byte) & 15];
  }
  return hex + ">";
}

}  // namespace foliant::test
