/*
 * Builds the headers and closing records of a ZIP archive as byte vectors and leaves writing them
 * to the caller. Values go through Record, whose narrow fields are capped, so that a number too
 * large turns into the escape value instead of losing its high bits. The same two tests on an
 * entry decide which fields are escaped and what its ZIP64 extra field holds, and these must stay
 * in step, since a reader looks in the extra field for just the escaped ones.
 */
#include "package/zip_records.h"

#include <algorithm>
#include <span>
#include <utility>

namespace foliant {
namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kDirectoryHeaderSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kZip64EndSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr uint16_t kZip64ExtraTag = 1;
// Counts what follows the length field itself: two 16-bit, two 32-bit and four 64-bit fields, 4 +
// 8 + 32 bytes.
constexpr uint64_t kZip64EndLength = 44;

constexpr uint16_t kDeflateVersion = 20;
constexpr uint16_t kZip64Version = 45;
constexpr uint16_t kDeflateMethod = 8;
/// Every entry is dated 1 January 1980, so the same content gives the same archive.
constexpr uint16_t kEntryDate = (1 << 5) | 1;

/// A field that holds its largest value says that the real one is in a ZIP64 record.
constexpr uint64_t kEscape16 = 0xFFFF;
constexpr uint64_t kEscape32 = 0xFFFFFFFF;

/// Little-endian fields.
class Record {
 public:
  // 70000 is written as 0xFFFF, where plain truncation would give 4464.
  Record& U16(uint64_t value) { return Put(std::min(value, kEscape16), 2); }
  Record& U32(uint64_t value) { return Put(std::min(value, kEscape32), 4); }
  Record& U64(uint64_t value) { return Put(value, 8); }
  Record& Bytes(std::span<const std::byte> bytes) {
    for (const std::byte byte : bytes) bytes_.push_back(byte);
    return *this;
  }
  Record& Text(std::string_view text) { return Bytes(std::as_bytes(std::span(text))); }

  // Empties the record, so it comes last.
  Vector<std::byte> Take() { return std::move(bytes_); }

 private:
  Record& Put(uint64_t value, int width) {
    // The low byte goes first: 0x1234 becomes 34 12.
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::byte>(value >> (8 * i)));
    return *this;
  }

  Vector<std::byte> bytes_;
};

bool HasLargeSize(const ZipEntry& entry) {
  // The limit itself counts as large, because a real size of 0xFFFFFFFF would read as the escape.
  // One large size is enough to move both into the extra field.
  return std::max(entry.size, entry.deflatedSize) >= kEscape32;
}

bool HasLargeOffset(const ZipEntry& entry) { return entry.offset >= kEscape32; }

Vector<std::byte> Zip64Extra(const ZipEntry& entry, bool withOffset) {
  Record values;
  // The format fixes this order: size, deflated size, offset. With all three the data takes 24
  // bytes and the field 28, tag and length included. With none the field is left out altogether.
  if (HasLargeSize(entry)) values.U64(entry.size).U64(entry.deflatedSize);
  if (withOffset) values.U64(entry.offset);
  const Vector<std::byte> data = values.Take();
  if (data.empty()) return {};
  return Record().U16(kZip64ExtraTag).U16(data.size()).Bytes(data).Take();
}

/// The run of fields that both headers have.
void PutDescription(Record& record, const ZipEntry& entry, size_t extraSize) {
  const bool large = HasLargeSize(entry);
  record.U16(large || HasLargeOffset(entry) ? kZip64Version : kDeflateVersion);
  record.U16(/*flags*/ 0).U16(kDeflateMethod).U16(/*time*/ 0).U16(kEntryDate).U32(entry.checksum);
  // Both sizes are escaped even if only one is large, to match the pair in the extra field.
  record.U32(large ? kEscape32 : entry.deflatedSize).U32(large ? kEscape32 : entry.size);
  record.U16(entry.name.size()).U16(extraSize);
}

void PutZip64End(Record& record, const ZipDirectory& directory) {
  record.U32(kZip64EndSignature).U64(kZip64EndLength).U16(kZip64Version).U16(kZip64Version);
  record.U32(/*this disk*/ 0).U32(/*the directory's disk*/ 0);
  record.U64(directory.entryCount).U64(directory.entryCount);
  record.U64(directory.size).U64(directory.offset);

  // The locator points at the ZIP64 end record, which starts right behind the directory: at 1200
  // for a directory of 200 bytes at offset 1000.
  record.U32(kZip64LocatorSignature).U32(/*disk*/ 0).U64(directory.offset + directory.size);
  record.U32(/*disks*/ 1);
}

}  // namespace

// Checksum and sizes stand in front of the data, so the entry must be complete by now. The header
// has no field for the offset, hence none in its extra field.
Vector<std::byte> ZipLocalHeader(const ZipEntry& entry) {
  const Vector<std::byte> extra = Zip64Extra(entry, /*withOffset=*/false);
  Record record;
  record.U32(kLocalHeaderSignature);
  PutDescription(record, entry, extra.size());
  return record.Text(entry.name).Bytes(extra).Take();
}

Vector<std::byte> ZipDirectoryHeader(const ZipEntry& entry) {
  const Vector<std::byte> extra = Zip64Extra(entry, HasLargeOffset(entry));
  Record record;
  record.U32(kDirectoryHeaderSignature).U16(kZip64Version);
  PutDescription(record, entry, extra.size());
  record.U16(/*comment size*/ 0).U16(/*disk*/ 0);
  record.U16(/*internal attributes*/ 0).U32(/*external attributes*/ 0);
  // U32 caps the offset in exactly the cases where HasLargeOffset has put the real one into the
  // extra field.
  return record.U32(entry.offset).Text(entry.name).Bytes(extra).Take();
}

Vector<std::byte> ZipEndRecords(const ZipDirectory& directory) {
  Record record;
  // The sum is at least as large as either part, so one test covers both offset and size. The
  // ordinary end record follows in either case, with its large values capped.
  if (directory.entryCount >= kEscape16 || directory.offset + directory.size >= kEscape32) {
    PutZip64End(record, directory);
  }
  record.U32(kEndSignature).U16(/*this disk*/ 0).U16(/*the directory's disk*/ 0);
  record.U16(directory.entryCount).U16(directory.entryCount);
  return record.U32(directory.size).U32(directory.offset).U16(/*comment size*/ 0).Take();
}

}  // namespace foliant
