#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "utility/memory/containers.h"
#include "utility/streams/spill_stream.h"

namespace foliant {

enum class Compression {
  /// Markup and fonts: half the time of zlib's default level, for packages about 1% larger.
  Normal = 3,
  /// For data that is compressed already: it is only framed as deflate blocks.
  None = Z_NO_COMPRESSION,
};

/// Deflates data as it comes and keeps the result, on disk once it is large.
class Deflater {
 public:
  /// Throws std::bad_alloc.
  explicit Deflater(Compression compression);
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater();

  /// After a failure the object is of no more use.
  HRESULT Write(std::span<const std::byte> data);
  HRESULT Finish();

  /// These three describe all that was written once Finish has succeeded.
  uint32_t Checksum() const { return checksum_; }
  uint64_t Size() const { return size_; }
  Stream& Output() { return output_; }

 private:
  HRESULT DeflatePending(int flush);

  Vector<std::byte> pending_;
  size_t pendingSize_ = 0;
  SpillStream output_;
  z_stream zlib_{};
  uint32_t checksum_ = 0;
  uint64_t size_ = 0;
};

}  // namespace foliant
