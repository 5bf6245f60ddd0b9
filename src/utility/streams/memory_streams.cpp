/*
 * Implements streams over one contiguous block of memory: a heap block that grows on demand, and a
 * block of fixed size lent by the caller. Block, capacity, size and mode sit in a shared state, so
 * a change made through one clone shows in the others, while each stream keeps its own position. A
 * non-null block is what makes a stream open, so Allocate or Attach must come before reading and
 * writing. The heap stream makes room before it writes; both then copy through Store, which never
 * grows the block.
 */
#include "utility/streams/memory_streams.h"

#include <algorithm>
#include <cstring>

namespace foliant {
namespace {

constexpr int64_t kCapacityStep = 4096;
constexpr int64_t kSmallestCapacity = 4;
constexpr int64_t kSlowestGrowth = -4;

/// Nothing when the multiple is beyond the range.
std::optional<int64_t> RoundUp(int64_t value, int64_t step) {
  int64_t rounded = 0;
  // The outer remainder leaves an exact multiple as it is: with step 4096, 5000 gains 3192 and
  // becomes 8192, while 8192 gains 0.
  if (__builtin_add_overflow(value, (step - value % step) % step, &rounded)) return std::nullopt;
  return rounded;
}

}  // namespace

struct BlockStream::Impl : StreamImpl {
  ~Impl() override { Empty(); }

  void Empty() {
    // Attach leaves `ownsBlock` false, so a block lent by the caller is let go here but not freed.
    if (ownsBlock) MemFree(block);
    block = nullptr;
    capacity = size = 0;
    mode = StreamMode::None;
  }

  std::byte* block = nullptr;
  bool ownsBlock = false;
};

bool BlockStream::HasNoBlock(const Impl* impl) { return !impl || !impl->block; }

HRESULT BlockStream::Read(std::span<std::byte> buffer, size_t& read) {
  read = 0;
  RETURN_IF_FAILED(Require());
  // This comes before ReadAt because a position that a clone's cut has left beyond the end would
  // fail there as an invalid seek. Here it counts as the end of the data.
  if (Available(position_, buffer.size()) == 0) return stream_error::kEndOfData;
  RETURN_IF_FAILED(BlockStream::ReadAt(buffer, SeekOrigin::Current, 0, read));
  position_ += static_cast<int64_t>(read);
  return S_OK;
}

HRESULT BlockStream::ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                            size_t& read) {
  read = 0;
  int64_t from = 0;
  RETURN_IF_FAILED(Locate(origin, offset, from));
  read = Available(from, buffer.size());
  if (read > 0) std::memmove(buffer.data(), State().block + from, read);
  return S_OK;
}

std::byte* BlockStream::GetBuffer() const {
  return HasNoBlock(static_cast<const Impl*>(impl_.Get())) ? nullptr : State().block;
}

HRESULT BlockStream::Close() {
  position_ = 0;
  if (impl_) State().Empty();
  return S_OK;
}

BlockStream::Impl& BlockStream::State() const { return static_cast<Impl&>(*impl_); }

size_t BlockStream::Store(std::span<const std::byte> data) {
  const size_t count = Available(position_, data.size());
  if (count > 0) std::memmove(State().block + position_, data.data(), count);
  position_ += static_cast<int64_t>(count);
  return count;
}

HRESULT MemoryBlockStream::Allocate(int64_t size, int64_t granularity) {
  Close();
  if (size < 0) return stream_error::kInvalidArgument;
  RETURN_IF_FAILED(EnsureImpl<Impl>());
  granularity_ = granularity == 0 ? kDefaultGranularity : std::max(granularity, kSlowestGrowth);

  // Size 0 still gets a block, since a null one would mean a closed stream: 4096 bytes here, or
  // one whole step below. Granularity 1000 gives 1000 bytes for size 0 and 3000 for size 2500.
  std::optional<int64_t> capacity = size > 0 ? size : kCapacityStep;
  if (granularity_ > 0) capacity = RoundUp(std::max<int64_t>(size, 1), granularity_);
  State().ownsBlock = true;
  RETURN_IF_FAILED(SetCapacity(capacity, MemRealloc));
  State().size = size;
  State().mode = StreamMode::ReadWrite;
  return S_OK;
}

HRESULT MemoryBlockStream::Assign(Stream& other) {
  if (&other == this) return S_OK;
  const int64_t size = other.GetSize();
  RETURN_IF_FAILED(IsOpen() ? SetSize(size) : Allocate(size));
  RETURN_IF_FAILED(Rewind());
  int64_t copied = 0;
  return CopyFrom(other, SeekOrigin::Begin, 0, size, copied);
}

HRESULT MemoryBlockStream::Write(std::span<const std::byte> data, size_t& written) {
  written = 0;
  RETURN_IF_FAILED(Require());
  // The data may lie in the block itself, which growing moves.
  const uintptr_t offsetInBlock =
      reinterpret_cast<uintptr_t>(data.data()) - reinterpret_cast<uintptr_t>(GetBuffer());
  // The unsigned subtraction turns an address before the block into a huge offset, so one
  // comparison checks both ends. The offset stays valid when MakeRoom moves the block; the address
  // does not.
  const bool isOwnData = offsetInBlock < static_cast<uintptr_t>(GetCapacity());
  RETURN_IF_FAILED(MakeRoom(data.size()));
  written = Store({isOwnData ? GetBuffer() + offsetInBlock : data.data(), data.size()});
  return S_OK;
}

HRESULT MemoryBlockStream::SetSize(int64_t size) {
  RETURN_IF_FAILED(Require());
  if (size < 0) return stream_error::kInvalidArgument;
  if (size > GetCapacity()) RETURN_IF_FAILED(SetCapacity(GrownCapacity(size), MemResize));
  StoreSize(size);
  return S_OK;
}

HRESULT MemoryBlockStream::Compact() {
  RETURN_IF_FAILED(Require());
  if (GetCapacity() <= GetSize()) return S_OK;
  // An empty stream keeps a few bytes, because without a block it would count as closed.
  return SetCapacity(GetSize() > 0 ? GetSize() : kSmallestCapacity, MemRealloc);
}

HRESULT MemoryBlockStream::SetMode(StreamMode mode) {
  if (!impl_) return stream_error::kNotOpen;
  impl_->mode = AccessBits(mode);
  return S_OK;
}

std::optional<int64_t> MemoryBlockStream::GrownCapacity(int64_t size) const {
  if (granularity_ > 0) return RoundUp(size, granularity_);
  const int64_t capacity = GetCapacity();
  // With granularity -2, a capacity of 8192 grows to 12288. A size of 20000 is beyond that, so it
  // is rounded up to 20480 instead.
  const int64_t grown =
      capacity <= kCapacityStep ? 2 * kCapacityStep : capacity + capacity / -granularity_;
  return grown >= size ? grown : RoundUp(size, kCapacityStep);
}

HRESULT MemoryBlockStream::SetCapacity(std::optional<int64_t> capacity,
                                       void* (*reallocate)(void*, size_t)) {
  if (!capacity) return stream_error::kOutOfMemory;
  void* block = reallocate(State().block, static_cast<size_t>(*capacity));
  if (!block) return stream_error::kOutOfMemory;
  // The state changes only after the reallocation has succeeded, so a failure leaves the recorded
  // block and capacity as they were.
  State().block = static_cast<std::byte*>(block);
  State().capacity = *capacity;
  return S_OK;
}

HRESULT FixedMemoryBlockStream::Attach(std::span<std::byte> block, StreamMode mode) {
  Close();
  if (AccessBits(mode) == StreamMode::None) return stream_error::kInvalidAccessMode;
  RETURN_IF_FAILED(EnsureImpl<Impl>());
  State().block = block.data();
  State().capacity = State().size = std::ssize(block);
  State().mode = AccessBits(mode);
  return S_OK;
}

HRESULT FixedMemoryBlockStream::Read(std::span<std::byte> buffer, size_t& read) {
  read = 0;
  RETURN_IF_FAILED(Require(StreamMode::Read));
  return BlockStream::Read(buffer, read);
}

HRESULT FixedMemoryBlockStream::Write(std::span<const std::byte> data, size_t& written) {
  written = 0;
  RETURN_IF_FAILED(Require(StreamMode::Write));
  written = Store(data);
  return written > 0 ? S_OK : stream_error::kEndOfData;
}

HRESULT FixedMemoryBlockStream::ReadAt(std::span<std::byte> buffer, SeekOrigin origin,
                                       int64_t offset, size_t& read) {
  read = 0;
  RETURN_IF_FAILED(Require(StreamMode::Read));
  return BlockStream::ReadAt(buffer, origin, offset, read);
}

HRESULT FixedMemoryBlockStream::CopyFrom(Stream& source, SeekOrigin origin, int64_t offset,
                                         int64_t count, int64_t& copied) {
  // Clipping keeps the copy from taking source bytes that have no place here: at position 90 of
  // 100, a count of 50 becomes 10. With no room left, a writable stream copies nothing and
  // succeeds.
  return Stream::CopyFrom(source, origin, offset, std::min(count, GetSize() - position_), copied);
}

}  // namespace foliant
