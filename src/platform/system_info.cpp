#include "platform/system_info.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/unicode.h"

namespace foliant::platform {
namespace {

constexpr uint32_t kAllocationGranularity = 0x10000;

LoadedImage ImageOf(const dl_phdr_info& object) {
  uintptr_t start = UINTPTR_MAX;
  uintptr_t end = 0;
  for (const auto& segment : std::span(object.dlpi_phdr, object.dlpi_phnum)) {
    if (segment.p_type != PT_LOAD) continue;
    start = std::min(start, segment.p_vaddr);
    end = std::max(end, segment.p_vaddr + segment.p_memsz);
  }
  if (end <= start) return {};
  return {.memory = {reinterpret_cast<const std::byte*>(object.dlpi_addr + start), end - start},
          .headers = object.dlpi_phdr,
          .isLibrary = reinterpret_cast<uintptr_t>(object.dlpi_phdr) != getauxval(AT_PHDR)};
}

}  // namespace

SystemVersion GetSystemVersion() { return {10, 0}; }

SystemInfo GetSystemInfo() {
  const auto pageSize = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
  return {pageSize, std::max(pageSize, kAllocationGranularity),
          static_cast<uint32_t>(sysconf(_SC_NPROCESSORS_ONLN))};
}

uint32_t GetCurrentProcessId() { return static_cast<uint32_t>(getpid()); }

LoadedImage FindImage(const void* address) {
  struct Search {
    uintptr_t address;
    LoadedImage found;
  } search{reinterpret_cast<uintptr_t>(address)};

  const auto visit = [](dl_phdr_info* object, size_t, void* context) {
    auto& [wanted, found] = *static_cast<Search*>(context);
    const LoadedImage image = ImageOf(*object);
    if (wanted - reinterpret_cast<uintptr_t>(image.memory.data()) >= image.memory.size()) return 0;
    found = image;
    return 1;
  };
  dl_iterate_phdr(visit, &search);
  return search.found;
}

std::u16string GetImageFileName(const LoadedImage& image) {
  Dl_info library{};
  if (dladdr(image.memory.data(), &library) == 0) return {};
  std::error_code ignored;
  const char* const name = image.isLibrary ? library.dli_fname : "/proc/self/exe";
  return FromSystemName(std::filesystem::canonical(name, ignored).native());
}

bool LoadedLibraryExports(const char* library, const char* symbol) {
  void* const handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return false;
  const bool found = dlsym(handle, symbol) != nullptr;
  dlclose(handle);
  return found;
}

}  // namespace foliant::platform
