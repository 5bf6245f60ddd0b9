#pragma once

#include "platform/stream.h"
#include "utility/streams/stream.h"

namespace foliant {

/// Presents an IStream as a Stream. Each clone wraps a clone of the IStream, and keeps its own
/// record of the size and the mode.
class ComStreamWrapper final : public Stream {
 public:
  /// Rewinds `stream`. Its own access holds when it is plainly writable, else the `requested` one.
  HRESULT Attach(IStream* stream, StreamMode requested);

  /// The size at the time of Attach.
  int64_t GetCapacity() const override { return capacity_; }
  int64_t GetSize() const override { return size_; }
  StreamMode GetMode() const override { return mode_; }
  bool IsOpen() const override { return static_cast<bool>(stream_); }
  HRESULT Seek(SeekOrigin origin, int64_t offset) override;
  HRESULT Read(std::span<std::byte> buffer, size_t& read) override;
  HRESULT Write(std::span<const std::byte> data, size_t& written) override;
  HRESULT SetSize(int64_t size) override;
  HRESULT SetMode(StreamMode mode) override;
  /// Leaves the clones open.
  HRESULT Close() override;
  StreamKind GetKind() const override { return StreamKind::ComWrapper; }
  HRESULT Clone(Owned<Stream>& clone) const override;

 private:
  ComPtr<IStream> stream_;
  int64_t capacity_ = 0;
  int64_t size_ = 0;
  StreamMode mode_ = StreamMode::None;
};

}  // namespace foliant
