#pragma once

#include "platform/file.h"

namespace foliant::platform {

/// Owns a range of a file mapped into memory, writable when the file is.
class FileView {
 public:
  FileView() = default;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView() { Unmap(); }

  /// `start` is a multiple of the allocation granularity. The range must lie within the file and,
  /// to be written, have its disk space (File::Reserve): touching any other byte ends the process.
  HRESULT Map(const File& file, int64_t start, size_t length);
  void Unmap();

  bool IsMapped() const { return !bytes_.empty(); }
  /// The view from an offset in the file to its end; empty when the offset lies outside.
  std::span<std::byte> From(int64_t offset) const;

 private:
  int64_t start_ = 0;
  std::span<std::byte> bytes_;
};

}  // namespace foliant::platform
