#include "platform/pages.h"

#include <sys/mman.h>

#include "platform/sanitizer.h"

namespace foliant::platform {
namespace {

void* Announce(void* pages, size_t size) {
  if (pages == MAP_FAILED) return nullptr;
  Unpoison(pages, size);
  AddLeakRoot(pages, size);
  return pages;
}

void Retract(void* pages, size_t size) {
  RemoveLeakRoot(pages, size);
  Unpoison(pages, size);
}

}  // namespace

void* CommitPages(size_t size) {
  return Announce(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0),
                  size);
}

void* ResizePages(void* pages, size_t size, size_t newSize) {
  if (newSize == size) return pages;
  Retract(pages, size);
  void* const moved = Announce(mremap(pages, size, newSize, MREMAP_MAYMOVE), newSize);
  if (!moved) Announce(pages, size);
  return moved;
}

void ReleasePages(void* pages, size_t size) {
  Retract(pages, size);
  munmap(pages, size);
}

}  // namespace foliant::platform
