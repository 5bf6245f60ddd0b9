/*
 * Unpacks a ZIP archive held in memory and checks its structure on the way. FindDirectory locates
 * the central directory from the end of the archive. ReadZip then walks the directory and the
 * local entries side by side, so that a gap, an overlap or a mismatch shows up as a failed
 * Require. Reads of the archive's records go through Fields, which checks bounds first.
 */
#include "support/zip_reader.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace foliant::test {
namespace {

constexpr uint64_t kEscape32 = 0xFFFFFFFF;

void Require(bool condition, std::string_view fault) {
  if (!condition) throw std::runtime_error("broken ZIP archive: " + std::string(fault));
}

/// Little-endian fields, by their offset in a record.
class Fields {
 public:
  Fields(std::string_view archive, uint64_t start) : archive_(archive), start_(start) {}

  std::string_view Bytes(uint64_t offset, uint64_t count) const {
    // The start is compared first, so the subtraction cannot wrap. This also catches an archive
    // shorter than its end record: with 10 bytes, 10 - 22 wraps to a huge start and is refused.
    Require(start_ <= archive_.size() && offset + count <= archive_.size() - start_, "cut short");
    return archive_.substr(start_ + offset, count);
  }

  uint64_t Number(uint64_t offset, int width) const {
    const std::string_view bytes = Bytes(offset, width);
    // Goes from the last byte to the first, the highest in value: the bytes 34 12 give 0x12, then
    // 0x1234.
    uint64_t value = 0;
    while (width-- > 0) value = value << 8 | static_cast<uint8_t>(bytes[width]);
    return value;
  }

  bool HasSignature(std::string_view signature) const { return Bytes(0, 4) == signature; }

 private:
  std::string_view archive_;
  uint64_t start_;
};

struct Directory {
  uint64_t count;
  uint64_t size;
  uint64_t offset;
};

// Expects the end record to be the last 22 bytes, so an archive with a trailing comment is
// refused.
Directory FindDirectory(std::string_view archive) {
  constexpr size_t kEndSize = 22;
  constexpr size_t kLocatorSize = 20;
  const Fields end(archive, archive.size() - kEndSize);
  Require(end.HasSignature("PK\5\6"), "no end record");
  const Directory plain{end.Number(10, 2), end.Number(12, 4), end.Number(16, 4)};
  // A count of 0xFFFF or an offset of 0xFFFFFFFF means that the real values stand in the ZIP64 end
  // record. A locator just before the plain record tells where that is.
  if (plain.count != 0xFFFF && plain.offset != kEscape32) return plain;

  const Fields locator(archive, archive.size() - kEndSize - kLocatorSize);
  Require(locator.HasSignature("PK\6\7"), "no ZIP64 locator");
  const Fields end64(archive, locator.Number(8, 8));
  Require(end64.HasSignature("PK\6\6"), "no ZIP64 end record");
  return {end64.Number(32, 8), end64.Number(40, 8), end64.Number(48, 8)};
}

std::string Inflate(std::string_view data, uint64_t size) {
  std::string content(size, '\0');
  z_stream zlib{};
  // Negative window bits select raw deflate data, without the zlib header that ZIP leaves out.
  Require(inflateInit2(&zlib, -MAX_WBITS) == Z_OK, "cannot inflate");
  zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zlib.avail_in = data.size();
  zlib.next_out = reinterpret_cast<Bytef*>(content.data());
  zlib.avail_out = content.size();
  const int status = inflate(&zlib, Z_FINISH);
  // Comes before the check, which may throw and would then leak zlib's state.
  inflateEnd(&zlib);
  // The buffer has exactly the declared size, so one call must end the stream with neither input
  // nor room left over.
  Require(status == Z_STREAM_END && zlib.avail_in == 0 && zlib.avail_out == 0, "bad deflate data");
  return content;
}

uint64_t Checksum(std::string_view content) {
  return crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size());
}

}  // namespace

std::map<std::string, std::string, std::less<>> ReadZip(std::string_view archive) {
  constexpr uint64_t kLocalSize = 30;
  constexpr uint64_t kHeaderSize = 46;
  constexpr uint64_t kSharedSize = 24;  // From the version to the length of the name.

  const Directory directory = FindDirectory(archive);
  std::map<std::string, std::string, std::less<>> files;
  // `headerAt` moves through the directory while `localAt` moves through the entries, which must
  // begin at byte 0.
  uint64_t headerAt = directory.offset;
  uint64_t localAt = 0;
  for (uint64_t i = 0; i < directory.count; ++i) {
    const Fields header(archive, headerAt);
    const Fields local(archive, localAt);
    Require(header.HasSignature("PK\1\2") && local.HasSignature("PK\3\4"), "missing header");
    Require(header.Number(42, 4) == localAt, "gap between entries");
    Require(header.Number(10, 2) == Z_DEFLATED, "entry is not deflated");

    const std::string name(header.Bytes(kHeaderSize, header.Number(28, 2)));
    // The shared run starts two bytes later in the central header, which has an extra version
    // field in front. It covers the method, checksum, sizes and name length, so those can be read
    // from either header afterwards.
    Require(header.Bytes(6, kSharedSize) == local.Bytes(4, kSharedSize) &&
                local.Bytes(kLocalSize, name.size()) == name,
            "headers disagree on " + name);

    // The extra field may differ between the two headers, so its length is taken from the local
    // one.
    const uint64_t dataAt = kLocalSize + name.size() + local.Number(28, 2);
    const std::string_view data = local.Bytes(dataAt, header.Number(20, 4));
    const auto [file, isNew] = files.emplace(name, Inflate(data, header.Number(24, 4)));
    Require(isNew, "second entry named " + name);
    Require(Checksum(file->second) == header.Number(16, 4), "wrong checksum of " + name);

    localAt += dataAt + data.size();
    headerAt += kHeaderSize + name.size() + header.Number(30, 2) + header.Number(32, 2);
  }
  // Both walks must end exactly where the end record says. An empty archive passes with offset and
  // size 0.
  Require(localAt == directory.offset && headerAt == directory.offset + directory.size,
          "bytes outside the entries");
  return files;
}

}  // namespace foliant::test
