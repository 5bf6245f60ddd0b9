#include "writers/fonts/eot_font.h"

#include <algorithm>
#include <array>

#include "writers/fonts/font_tables.h"

namespace foliant {
namespace {

constexpr uint32_t kVersion = 0x00020001;
constexpr uint8_t kDefaultCharset = 1;
constexpr uint16_t kMagicNumber = 0x504C;
constexpr size_t kHeaderSize = 82;
/// Four reserved numbers and the padding end the header.
constexpr size_t kHeaderTailSize = 18;

constexpr size_t kOs2Size = 96;
constexpr size_t kHeadSize = 54;
constexpr size_t kNameHeaderSize = 6;
constexpr size_t kNameRecordSize = 12;

/// Platform, encoding and language of the names that count: Windows, Unicode, American English.
constexpr std::string_view kEnglishNameKey("\0\3\0\1\4\x09", 6);
/// Family, style, version and full name.
constexpr std::array<uint16_t, 4> kNameIds{1, 2, 5, 4};

/// What the header repeats from the program's tables.
struct EotHeader {
  std::array<char, 10> panose{};
  uint8_t italic = 0;
  uint32_t weight = 0;
  /// Four of Unicode blocks, then two of code pages.
  std::array<uint32_t, 6> ranges{};
  uint32_t checkSumAdjustment = 0;
  /// UTF-16 with the high byte first, in the order of kNameIds.
  std::array<std::string_view, kNameIds.size()> names;
};

// Each of these gets the program from the table's start on, and is false when that is too short.

bool ReadOs2(std::string_view table, EotHeader& header) {
  if (table.size() < kOs2Size) return false;
  header.weight = ReadBigEndian<uint16_t>(table, 4);
  table.copy(header.panose.data(), header.panose.size(), 32);
  header.italic = ReadBigEndian<uint16_t>(table, 62) & 1;
  std::ranges::transform(std::array<size_t, 6>{42, 46, 50, 54, 78, 82}, header.ranges.begin(),
                         [table](size_t at) { return ReadBigEndian<uint32_t>(table, at); });
  return true;
}

bool ReadHead(std::string_view table, EotHeader& header) {
  if (table.size() < kHeadSize) return false;
  header.checkSumAdjustment = ReadBigEndian<uint32_t>(table, 8);
  return true;
}

bool ReadNames(std::string_view table, EotHeader& header) {
  if (table.size() < kNameHeaderSize) return false;
  const size_t count = ReadBigEndian<uint16_t>(table, 2);
  const size_t strings = ReadBigEndian<uint16_t>(table, 4);
  if (!Holds(table, kNameHeaderSize, count * kNameRecordSize)) return false;

  for (size_t i = 0; i < count; ++i) {
    const std::string_view record = table.substr(kNameHeaderSize + i * kNameRecordSize);
    if (!record.starts_with(kEnglishNameKey)) continue;
    const size_t length = ReadBigEndian<uint16_t>(record, 8);
    const size_t offset = strings + ReadBigEndian<uint16_t>(record, 10);
    if (!Holds(table, offset, length)) return false;
    const auto* id = std::ranges::find(kNameIds, ReadBigEndian<uint16_t>(record, 6));
    if (id != kNameIds.end())
      header.names[static_cast<size_t>(id - kNameIds.begin())] = table.substr(offset, length);
  }
  return true;
}

EotHeader ReadHeaderValues(std::string_view program, const Vector<FontTable>& tables) {
  EotHeader header;
  Set<std::string_view> wanted{"OS/2", "head", "name"};
  for (const FontTable& table : tables) {
    const std::string_view bytes = program.substr(table.offset);
    if (table.tag == "OS/2" && !ReadOs2(bytes, header)) break;
    if (table.tag == "head" && !ReadHead(bytes, header)) break;
    if (table.tag == "name" && !ReadNames(bytes, header)) break;
    wanted.erase(table.tag);
    if (wanted.empty()) break;
  }
  return header;
}

template <typename Number>
void AppendLittleEndian(String& bytes, Number value) {
  for (size_t i = 0; i < sizeof(Number); ++i) bytes += static_cast<char>(value >> (8 * i));
}

/// Appends the name's size, its units with the low byte first, and the padding.
void ReadBigEndianName(std::string_view name, String& block) {
  AppendLittleEndian(block, static_cast<uint16_t>(name.size()));
  for (size_t at = 0; at + 1 < name.size(); at += 2)
    AppendLittleEndian(block, ReadBigEndian<uint16_t>(name, at));
  AppendLittleEndian<uint16_t>(block, 0);
}

String NameBlock(const EotHeader& header) {
  String block;
  for (const std::string_view name : header.names) ReadBigEndianName(name, block);
  AppendLittleEndian<uint16_t>(block, 0);  // No root string.
  return block;
}

}  // namespace

HRESULT WriteEotFont(std::string_view program, String& eot) {
  Vector<FontTable> tables;
  RETURN_IF_FAILED(ReadTableDirectory(program, tables));
  const EotHeader header = ReadHeaderValues(program, tables);
  const String names = NameBlock(header);
  const size_t size = kHeaderSize + names.size() + program.size();
  if (size > UINT32_MAX) return E_INVALIDARG;

  eot.clear();
  eot.reserve(size);
  AppendLittleEndian(eot, static_cast<uint32_t>(size));
  AppendLittleEndian(eot, static_cast<uint32_t>(program.size()));
  AppendLittleEndian(eot, kVersion);
  AppendLittleEndian<uint32_t>(eot, 0);  // Neither compressed nor encrypted.
  eot.append(header.panose.data(), header.panose.size());
  AppendLittleEndian(eot, kDefaultCharset);
  AppendLittleEndian(eot, header.italic);
  AppendLittleEndian(eot, header.weight);
  AppendLittleEndian<uint16_t>(eot, 0);  // No restriction on embedding.
  AppendLittleEndian(eot, kMagicNumber);
  for (const uint32_t range : header.ranges) AppendLittleEndian(eot, range);
  AppendLittleEndian(eot, header.checkSumAdjustment);
  eot.append(kHeaderTailSize, '\0').append(names).append(program);
  return S_OK;
}

}  // namespace foliant
