#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/com_ptr.h"
#include "utility/memory/com_object.h"

namespace foliant {

/// The streams' own failures. One of the operating system is 0x83FF0000 plus its error number.
namespace stream_error {
inline constexpr HRESULT kInvalidArgument = MakeResult(0x82020001);
inline constexpr HRESULT kUnsupported = MakeResult(0x82020009);
inline constexpr HRESULT kInvalidAccessMode = MakeResult(0x8202000A);
inline constexpr HRESULT kInvalidSeekMode = MakeResult(0x8202000B);
inline constexpr HRESULT kInvalidSeekPosition = MakeResult(0x8202000C);
inline constexpr HRESULT kNoProgress = MakeResult(0xC202000D);
inline constexpr HRESULT kNothingToAttach = MakeResult(0xC202000F);
inline constexpr HRESULT kNotOpen = MakeResult(0x82020010);
inline constexpr HRESULT kShortTransfer = MakeResult(0x82020011);
inline constexpr HRESULT kEndOfData = MakeResult(0x8202001B);
inline constexpr HRESULT kOutOfMemory = MakeResult(0xC20203E8);
}  // namespace stream_error

enum class StreamMode : uint32_t { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

/// Whether `mode` has every bit of `access`.
constexpr bool Allows(StreamMode mode, StreamMode access) {
  return (static_cast<uint32_t>(mode) & static_cast<uint32_t>(access)) ==
         static_cast<uint32_t>(access);
}

/// `mode` without the bits that mean neither reading nor writing.
constexpr StreamMode AccessBits(StreamMode mode) {
  return StreamMode{static_cast<uint32_t>(mode) & static_cast<uint32_t>(StreamMode::ReadWrite)};
}

enum class StreamKind : int32_t {
  MappedFile = 1,
  FixedMemoryBlock = 2,
  MemoryBlock = 3,
  ComWrapper = 4,
  Spill = 11,
};

enum class SeekOrigin : int32_t { Begin, Current, End };

/// The successful results of Stream::Compare.
inline constexpr HRESULT kStreamSmaller = 0;
inline constexpr HRESULT kStreamEqual = 1;
inline constexpr HRESULT kStreamGreater = 2;

/// What a stream shares with its clones. Each class adds its data, which goes with the last holder.
struct StreamImpl : ComObject<IUnknown> {
  int64_t capacity = 0;
  int64_t size = 0;
  StreamMode mode = StreamMode::None;
};

/// A seekable sequence of bytes, for one thread at a time. A clone has a position of its own and
/// shares everything else. Counts tell how much was moved also after a failure.
class Stream {
 public:
  Stream& operator=(const Stream&) = delete;
  virtual ~Stream() = default;

  int64_t Tell() const { return position_; }
  virtual int64_t GetCapacity() const { return impl_ ? impl_->capacity : 0; }
  virtual int64_t GetSize() const { return impl_ ? impl_->size : 0; }
  virtual StreamMode GetMode() const { return impl_ ? impl_->mode : StreamMode::None; }
  virtual bool IsOpen() const = 0;

  /// The target must lie between 0 and the size, both included.
  virtual HRESULT Seek(SeekOrigin origin, int64_t offset);
  /// Reads as much as there is. With nothing left the result is stream_error::kEndOfData.
  virtual HRESULT Read(std::span<std::byte> buffer, size_t& read) = 0;
  virtual HRESULT Write(std::span<const std::byte> data, size_t& written) = 0;
  /// Reads elsewhere and leaves the position where it was.
  virtual HRESULT ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                         size_t& read);
  /// Seeks `source` and copies `count` bytes from there to this stream's position.
  virtual HRESULT CopyFrom(Stream& source, SeekOrigin origin, int64_t offset, int64_t count,
                           int64_t& copied);
  /// A position beyond the new size moves to the end.
  virtual HRESULT SetSize(int64_t size) = 0;

  /// Gives back the capacity beyond the size.
  virtual HRESULT Compact() { return S_OK; }
  virtual HRESULT ReleaseBuffers() { return S_OK; }
  virtual HRESULT Reserved() { return S_OK; }
  /// The block of a memory stream, valid until it grows; null for the other classes.
  virtual std::byte* GetBuffer() const { return nullptr; }
  virtual HRESULT SetMode(StreamMode /*mode*/) { return stream_error::kUnsupported; }
  /// Closes the clones too.
  virtual HRESULT Close() = 0;

  virtual StreamKind GetKind() const = 0;
  StreamKind GetKindAlias() const { return GetKind(); }
  /// The clone starts at position 0.
  virtual HRESULT Clone(Owned<Stream>& clone) const = 0;
  bool SharesImpl(const Stream& other) const { return impl_ && impl_ == other.impl_; }

  /// kStreamSmaller, kStreamEqual, kStreamGreater or a failure. Moves both positions.
  HRESULT Compare(int64_t length, int64_t offset, Stream& other, int64_t otherOffset);
  /// As Compare over all the data; the shorter stream is the smaller one.
  HRESULT CompareWhole(Stream& other);

  /// Makes `target` a copy of at most `limit` bytes of this stream, and of its position.
  HRESULT CopyContentTo(Stream& target, int64_t limit);
  /// As CopyFrom, through the caller's buffer.
  HRESULT CopyFromVia(Stream& source, SeekOrigin origin, int64_t offset, int64_t count,
                      int64_t& copied, std::span<std::byte> buffer);

  HRESULT Rewind() { return Seek(SeekOrigin::Begin, 0); }
  /// As Read and Write, but moving fewer bytes than asked is a failure.
  HRESULT ReadExactly(std::span<std::byte> buffer);
  HRESULT WriteAll(std::span<const std::byte> data);

 protected:
  Stream() = default;
  /// The start of a clone.
  Stream(const Stream& original) : impl_(original.impl_) {}

  /// Fails unless the stream is open with this access.
  HRESULT Require(StreamMode access = StreamMode::None) const;
  /// The position that a seek would reach.
  HRESULT Locate(SeekOrigin origin, int64_t offset, int64_t& target) const;
  /// How many of `wanted` bytes lie between `from` and the end.
  size_t Available(int64_t from, size_t wanted) const;
  /// Grows the size so that `length` bytes fit at the position.
  HRESULT MakeRoom(uint64_t length);
  /// Records a new size, and keeps the position within it.
  void StoreSize(int64_t size);

  /// Creates the shared state, unless the stream has it already.
  template <typename Impl>
  HRESULT EnsureImpl() {
    return Allocating([&] {
      if (!impl_) impl_ = MakeCom<Impl>();
      return S_OK;
    });
  }

  /// Clone for a class whose copy constructor makes a clone.
  template <typename Class>
  static HRESULT CloneOf(const Class& original, Owned<Stream>& clone) {
    clone.reset();
    RETURN_IF_FAILED(original.Require());
    return Allocating([&] {
      clone = MakeOwned<Class>(original);
      return S_OK;
    });
  }

  /// The result of `step`, or the code for a lack of memory in it.
  template <typename Step>
  static HRESULT Allocating(Step step) {
    try {
      return step();
    } catch (const std::bad_alloc&) {
      return stream_error::kOutOfMemory;
    }
  }

  ComPtr<StreamImpl> impl_;
  int64_t position_ = 0;
};

}  // namespace foliant
