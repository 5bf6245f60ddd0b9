/*
 * Reads a font program's table directory into tags and offsets, and refuses the program as soon as
 * one table reaches beyond its end.
 */
#include "writers/fonts/font_tables.h"

namespace foliant {
namespace {

constexpr size_t kDirectoryStart = 12;
constexpr size_t kRecordSize = 16;

}  // namespace

HRESULT ReadTableDirectory(std::string_view program, Vector<FontTable>& tables) {
  tables.clear();
  // Room for one record also makes the count at offset 4 readable.
  if (!Holds(program, kDirectoryStart, kRecordSize)) return E_INVALIDARG;
  const size_t count = ReadBigEndian<uint16_t>(program, 4);
  if (count == 0 || !Holds(program, kDirectoryStart, count * kRecordSize)) return E_INVALIDARG;

  for (size_t i = 0; i < count; ++i) {
    const std::string_view record = program.substr(kDirectoryStart + i * kRecordSize, kRecordSize);
    const auto offset = ReadBigEndian<uint32_t>(record, 8);
    if (!Holds(program, offset, ReadBigEndian<uint32_t>(record, 12))) return E_INVALIDARG;
    // The tag is a view into `program`, which must outlive `tables`.
    tables.push_back({record.substr(0, 4), offset});
  }
  return S_OK;
}

}  // namespace foliant
