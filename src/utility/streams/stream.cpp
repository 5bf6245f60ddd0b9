/*
 * Supplies what the stream classes have in common: seeking, range checks, comparison and copying,
 * built on the virtual Read, Write and SetSize of each class. Positions pass through Locate, which
 * checks them against the current size. The copying functions all end in one loop that moves data
 * through a buffer in chunks. Size and mode may be shared with clones, but the position is not, so
 * it can lie beyond the end after another clone has cut the data.
 */
#include "utility/streams/stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace foliant {
namespace {

constexpr size_t kCompareChunk = 4096;
constexpr size_t kCopyChunk = 0x4000;

/// The front of `buffer`, no longer than `limit`.
std::span<std::byte> AtMost(std::span<std::byte> buffer, int64_t limit) {
  // `limit` must not be negative, as the cast would turn it into a huge size.
  return buffer.first(std::min(buffer.size(), static_cast<size_t>(limit)));
}

}  // namespace

HRESULT Stream::Seek(SeekOrigin origin, int64_t offset) {
  // Locate sets its target only on success, so a failed seek leaves the position alone.
  return Locate(origin, offset, position_);
}

HRESULT Stream::ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                       size_t& read) {
  read = 0;
  const int64_t remembered = position_;
  RETURN_IF_FAILED(Seek(origin, offset));
  const HRESULT result = Read(buffer, read);
  const HRESULT returned = Seek(SeekOrigin::Begin, remembered);
  return Failed(result) ? result : returned;
}

HRESULT Stream::CopyFrom(Stream& source, SeekOrigin origin, int64_t offset, int64_t count,
                         int64_t& copied) {
  copied = 0;
  RETURN_IF_FAILED(Require(StreamMode::Write));
  std::array<std::byte, kCopyChunk> buffer;
  return CopyFromVia(source, origin, offset, count, copied, buffer);
}

HRESULT Stream::Compare(int64_t length, int64_t offset, Stream& other, int64_t otherOffset) {
  RETURN_IF_FAILED(Seek(SeekOrigin::Begin, offset));
  RETURN_IF_FAILED(other.Seek(SeekOrigin::Begin, otherOffset));
  std::array<std::byte, kCompareChunk> ours;
  std::array<std::byte, kCompareChunk> theirs;
  while (length > 0) {
    const std::span chunk = AtMost(ours, length);
    RETURN_IF_FAILED(ReadExactly(chunk));
    RETURN_IF_FAILED(other.ReadExactly(AtMost(theirs, length)));
    const int order = std::memcmp(ours.data(), theirs.data(), chunk.size());
    // memcmp compares bytes as unsigned, so 0x80 ranks above 0x7F. The result for smaller equals
    // S_OK and the one for equal does not, so callers must compare with the named constants.
    if (order != 0) return order < 0 ? kStreamSmaller : kStreamGreater;
    length -= std::ssize(chunk);
  }
  return kStreamEqual;
}

HRESULT Stream::CompareWhole(Stream& other) {
  if (GetSize() < other.GetSize()) return kStreamSmaller;
  if (GetSize() > other.GetSize()) return kStreamGreater;
  return Compare(GetSize(), 0, other, 0);
}

HRESULT Stream::CopyContentTo(Stream& target, int64_t limit) {
  const int64_t count = std::min(GetSize(), limit);
  // Taken before the copy, which reads through this stream and moves its position.
  const int64_t position = std::min(position_, count);
  RETURN_IF_FAILED(target.SetSize(count));
  RETURN_IF_FAILED(target.Rewind());
  int64_t copied = 0;
  RETURN_IF_FAILED(target.CopyFrom(*this, SeekOrigin::Begin, 0, count, copied));
  // A copy can succeed with fewer bytes, for instance into a fixed block that is too small.
  if (copied != count) return stream_error::kShortTransfer;
  return target.Seek(SeekOrigin::Begin, position);
}

HRESULT Stream::CopyFromVia(Stream& source, SeekOrigin origin, int64_t offset, int64_t count,
                            int64_t& copied, std::span<std::byte> buffer) {
  copied = 0;
  if (count <= 0) return S_OK;
  RETURN_IF_FAILED(source.Seek(origin, offset));
  while (copied < count) {
    size_t read = 0;
    const HRESULT readResult = source.Read(AtMost(buffer, count - copied), read);
    if (read == 0) return readResult;

    size_t written = 0;
    const HRESULT writeResult = Write(buffer.first(read), written);
    // Counted before the result is checked, so that `copied` is right after a failed write too.
    // The read result comes last, so bytes delivered by a failing read are still written.
    copied += static_cast<int64_t>(written);
    RETURN_IF_FAILED(writeResult);
    if (written < read) return stream_error::kShortTransfer;
    RETURN_IF_FAILED(readResult);
  }
  return S_OK;
}

HRESULT Stream::ReadExactly(std::span<std::byte> buffer) {
  // An empty request skips Read, which may report the end of the data for it, but still fails on a
  // closed stream.
  if (buffer.empty()) return Require();
  size_t read = 0;
  RETURN_IF_FAILED(Read(buffer, read));
  return read == buffer.size() ? S_OK : stream_error::kShortTransfer;
}

HRESULT Stream::WriteAll(std::span<const std::byte> data) {
  if (data.empty()) return Require();
  size_t written = 0;
  RETURN_IF_FAILED(Write(data, written));
  return written == data.size() ? S_OK : stream_error::kShortTransfer;
}

HRESULT Stream::Require(StreamMode access) const {
  if (!IsOpen()) return stream_error::kNotOpen;
  return Allows(GetMode(), access) ? S_OK : stream_error::kInvalidAccessMode;
}

HRESULT Stream::Locate(SeekOrigin origin, int64_t offset, int64_t& target) const {
  RETURN_IF_FAILED(Require());
  const int64_t size = GetSize();
  int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Begin: break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = size; break;
    default: return stream_error::kInvalidSeekMode;
  }
  // Comparing with `size - base` avoids an overflow in `base + offset`. At position 40 of 100,
  // SeekOrigin::Current accepts offsets from -40 to 60.
  if (offset < -base || offset > size - base) return stream_error::kInvalidSeekPosition;
  target = base + offset;
  return S_OK;
}

size_t Stream::Available(int64_t from, size_t wanted) const {
  // A clone may have cut the data short of this stream's position.
  const int64_t left = std::max<int64_t>(GetSize() - from, 0);
  return std::min(wanted, static_cast<size_t>(left));
}

HRESULT Stream::MakeRoom(uint64_t length) {
  int64_t end = 0;
  if (__builtin_add_overflow(position_, length, &end)) return stream_error::kInvalidArgument;
  // Writing within the data, or writing nothing, leaves the size alone. SetSize is virtual, so
  // each class grows in its own way.
  return length > 0 && end > GetSize() ? SetSize(end) : S_OK;
}

void Stream::StoreSize(int64_t size) {
  impl_->size = size;
  // This corrects the position of this stream only; Available copes with clones left beyond the
  // end.
  position_ = std::min(position_, size);
}

}  // namespace foliant
