#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace foliant::platform {

struct SystemVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
};

struct SystemInfo {
  uint32_t pageSize = 0;
  /// What the offset of a file's view must be a multiple of.
  uint32_t allocationGranularity = 0;
  uint32_t processorCount = 0;
};

/// The version of the system interface that this layer provides, not that of the kernel.
SystemVersion GetSystemVersion();
SystemInfo GetSystemInfo();
uint32_t GetCurrentProcessId();

/// A program or library as it lies in memory.
struct LoadedImage {
  std::span<const std::byte> memory;
  /// The table of its segments.
  const void* headers = nullptr;
  bool isLibrary = false;
};

/// The image that holds `address`; its memory is empty when there is none.
LoadedImage FindImage(const void* address);
/// The absolute path of the image's file.
std::u16string GetImageFileName(const LoadedImage& image);

/// False also when the library is not loaded.
bool LoadedLibraryExports(const char* library, const char* symbol);

}  // namespace foliant::platform
