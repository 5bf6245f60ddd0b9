/*
 * Compresses data with zlib into a spill stream. Write gathers input in a 32 KB buffer, which
 * DeflatePending compresses when more data needs the room; Finish compresses the rest and ends the
 * deflate stream. Checksum and size describe the data before compression.
 */
#include "package/deflater.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace foliant {
namespace {

constexpr size_t kChunkSize = size_t{32} << 10;
constexpr int64_t kSpillThreshold = int64_t{1} << 20;
/// A negative window size asks zlib for bare deflate data, without its own header.
constexpr int kRawWindowBits = -MAX_WBITS;
constexpr int kMemoryLevel = 8;

void* AllocateForZlib(void* /*context*/, uInt count, uInt size) {
  // Widening `count` first makes the multiplication run in size_t rather than in 32 bits.
  return MemAlloc(size_t{count} * size);
}

void FreeForZlib(void* /*context*/, void* block) { MemFree(block); }

}  // namespace

Deflater::Deflater(Compression compression)
    : pending_(kChunkSize), output_({}, SpillStream::kDefaultPrefix, kSpillThreshold) {
  // Both functions have to be set before deflateInit2, which already allocates through them.
  zlib_.zalloc = AllocateForZlib;
  zlib_.zfree = FreeForZlib;
  RequireMemory(deflateInit2(&zlib_, static_cast<int>(compression), Z_DEFLATED, kRawWindowBits,
                             kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK);
}

Deflater::~Deflater() { deflateEnd(&zlib_); }

HRESULT Deflater::Write(std::span<const std::byte> data) {
  while (!data.empty()) {
    // A full buffer waits until more data comes: 40 KB in one call compresses 32 KB here and
    // leaves 8 KB for Finish.
    if (pendingSize_ == kChunkSize) RETURN_IF_FAILED(DeflatePending(Z_NO_FLUSH));
    const size_t taken = std::min(data.size(), kChunkSize - pendingSize_);
    std::memcpy(&pending_[pendingSize_], data.data(), taken);
    pendingSize_ += taken;
    data = data.subspan(taken);
  }
  return S_OK;
}

HRESULT Deflater::Finish() { return DeflatePending(Z_FINISH); }

HRESULT Deflater::DeflatePending(int flush) {
  zlib_.next_in = reinterpret_cast<Bytef*>(pending_.data());
  zlib_.avail_in = static_cast<uInt>(pendingSize_);
  checksum_ = static_cast<uint32_t>(crc32(checksum_, zlib_.next_in, zlib_.avail_in));
  size_ += pendingSize_;
  pendingSize_ = 0;

  std::array<std::byte, kChunkSize> chunk;
  do {
    zlib_.next_out = reinterpret_cast<Bytef*>(chunk.data());
    zlib_.avail_out = kChunkSize;
    // Z_BUF_ERROR is let through: it only means there was nothing more to do, as when the previous
    // round filled the chunk exactly.
    if (deflate(&zlib_, flush) == Z_STREAM_ERROR) return E_FAIL;
    const size_t produced = kChunkSize - zlib_.avail_out;
    if (produced > 0) RETURN_IF_FAILED(output_.WriteAll({chunk.data(), produced}));
  } while (zlib_.avail_out == 0);
  return S_OK;
}

}  // namespace foliant
