#pragma once

#include <optional>

#include "utility/streams/stream.h"

namespace foliant {

/// What the two streams over one block of memory have in common.
class BlockStream : public Stream {
 public:
  struct Impl;

  static bool HasNoBlock(const Impl* impl);

  bool IsOpen() const override { return GetBuffer() != nullptr; }
  HRESULT Read(std::span<std::byte> buffer, size_t& read) override;
  /// Unlike Read, succeeds at the end of the data.
  HRESULT ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                 size_t& read) override;
  std::byte* GetBuffer() const override;
  HRESULT Close() override;

 protected:
  Impl& State() const;
  /// Copies as much of `data` to the position as the size allows, and gives the count.
  size_t Store(std::span<const std::byte> data);
};

/// A stream over a heap block that grows. Its mode restricts only CopyFrom.
class MemoryBlockStream final : public BlockStream {
 public:
  /// A positive granularity keeps the capacity a multiple of itself; -k grows it by a k-th.
  static constexpr int64_t kDefaultGranularity = -2;

  /// Opens the stream with `size` bytes that are not initialised.
  HRESULT Allocate(int64_t size = 0, int64_t granularity = kDefaultGranularity);
  /// Becomes a copy of all the data of `other`.
  HRESULT Assign(Stream& other);

  HRESULT Write(std::span<const std::byte> data, size_t& written) override;
  HRESULT SetSize(int64_t size) override;
  HRESULT Compact() override;
  HRESULT SetMode(StreamMode mode) override;
  StreamKind GetKind() const override { return StreamKind::MemoryBlock; }
  HRESULT Clone(Owned<Stream>& clone) const override { return CloneOf(*this, clone); }

 private:
  std::optional<int64_t> GrownCapacity(int64_t size) const;
  HRESULT SetCapacity(std::optional<int64_t> capacity, void* (*reallocate)(void*, size_t));

  int64_t granularity_ = kDefaultGranularity;
};

/// A stream over the caller's block, which must outlive it.
class FixedMemoryBlockStream final : public BlockStream {
 public:
  HRESULT Attach(std::span<std::byte> block, StreamMode mode);

  HRESULT Read(std::span<std::byte> buffer, size_t& read) override;
  /// Writes as much as fits. With no room left the result is stream_error::kEndOfData.
  HRESULT Write(std::span<const std::byte> data, size_t& written) override;
  HRESULT ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                 size_t& read) override;
  /// Copies as much as fits.
  HRESULT CopyFrom(Stream& source, SeekOrigin origin, int64_t offset, int64_t count,
                   int64_t& copied) override;
  HRESULT SetSize(int64_t /*size*/) override { return stream_error::kUnsupported; }
  HRESULT Compact() override { return impl_ ? S_OK : stream_error::kNotOpen; }
  StreamKind GetKind() const override { return StreamKind::FixedMemoryBlock; }
  HRESULT Clone(Owned<Stream>& clone) const override { return CloneOf(*this, clone); }
};

}  // namespace foliant
