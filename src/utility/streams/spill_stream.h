#pragma once

#include <string_view>

#include "utility/streams/stream.h"

namespace foliant {

/// Keeps its data in memory up to a threshold and in a temporary file beyond it. The data returns
/// to memory when SetSize brings it down to half the threshold. No file outlives the stream.
class SpillStream final : public Stream {
 public:
  static constexpr std::u16string_view kDefaultPrefix = u"~opt";
  static constexpr int64_t kDefaultThreshold = 0x4000000;
  static constexpr int64_t kMinThreshold = 0x10000;

  struct ClearOptions {
    bool shrinkMemory = false;
    bool closeFile = false;
  };

  /// An open, empty stream. An empty `folder` means the user's temporary folder. Throws
  /// std::bad_alloc.
  explicit SpillStream(std::u16string_view folder, std::u16string_view prefix = kDefaultPrefix,
                       int64_t threshold = kDefaultThreshold);

  /// Starts again, empty and in memory; also after Close.
  HRESULT Reset();
  /// Sets the size to 0, and gives back what `options` name.
  HRESULT Clear(ClearOptions options);
  /// Where a file that is still to be made goes.
  HRESULT SetTempLocation(std::u16string_view folder, std::u16string_view prefix);
  bool IsInFile() const;

  int64_t GetCapacity() const override { return Backing().GetCapacity(); }
  int64_t GetSize() const override { return Backing().GetSize(); }
  StreamMode GetMode() const override { return Backing().GetMode(); }
  bool IsOpen() const override { return Backing().IsOpen(); }
  HRESULT Read(std::span<std::byte> buffer, size_t& read) override;
  HRESULT Write(std::span<const std::byte> data, size_t& written) override;
  HRESULT ReadAt(std::span<std::byte> buffer, SeekOrigin origin, int64_t offset,
                 size_t& read) override;
  HRESULT SetSize(int64_t size) override;
  HRESULT Compact() override;
  HRESULT ReleaseBuffers() override;
  HRESULT Close() override;
  StreamKind GetKind() const override { return StreamKind::Spill; }
  HRESULT Clone(Owned<Stream>& clone) const override { return CloneOf(*this, clone); }

 private:
  struct Impl;

  Impl& State() const;
  Stream& Backing() const;
  /// Brings the backing, which clones share, to this stream's position.
  HRESULT SeekBacking();
  /// Moves at most `size` bytes to the backing that suits a stream of that size.
  HRESULT EnsureBacking(int64_t size);
};

}  // namespace foliant
