#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "package/deflater.h"
#include "platform/file.h"
#include "utility/streams/spill_stream.h"

namespace foliant {

/// Writes a ZIP archive from front to back. An archive that was not finished is deleted.
class ZipWriter {
 public:
  ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;
  ~ZipWriter();

  HRESULT Create(std::u16string_view path);
  /// Appends what a finished deflater holds.
  HRESULT Add(std::string_view name, Deflater& content);
  HRESULT Finish();

 private:
  HRESULT Append(std::span<const std::byte> data);
  HRESULT Append(Stream& source);

  platform::File file_;
  U16String unfinishedPath_;
  uint64_t offset_ = 0;
  /// Up to where the disk has been asked to take the archive.
  uint64_t writtenOut_ = 0;
  SpillStream directory_;
  uint64_t entryCount_ = 0;
  Vector<std::byte> copyBuffer_;
};

}  // namespace foliant
