#include "platform/file_view.h"

#include <sys/mman.h>

#include "platform/system_error.h"

namespace foliant::platform {

HRESULT FileView::Map(const File& file, int64_t start, size_t length) {
  Unmap();
  const int protection = file.writable_ ? PROT_READ | PROT_WRITE : PROT_READ;
  void* address = mmap(nullptr, length, protection, MAP_SHARED, file.descriptor_, start);
  if (address == MAP_FAILED) return LastErrorResult();
  start_ = start;
  bytes_ = {static_cast<std::byte*>(address), length};
  return S_OK;
}

void FileView::Unmap() {
  if (IsMapped()) munmap(bytes_.data(), bytes_.size());
  bytes_ = {};
}

std::span<std::byte> FileView::From(int64_t offset) const {
  if (offset < start_ || offset - start_ >= std::ssize(bytes_)) return {};
  return bytes_.subspan(static_cast<size_t>(offset - start_));
}

}  // namespace foliant::platform
