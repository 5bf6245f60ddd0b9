#include "utility/system/system_info.h"

namespace foliant {
namespace {

constinit SystemInfoCache cache;

bool IsAtLeast(uint32_t major, uint32_t minor) {
  return cache.version.major == major ? cache.version.minor >= minor : cache.version.major > major;
}

}  // namespace

void LoadSystemInfo() { cache = {platform::GetSystemVersion(), platform::GetSystemInfo()}; }

const SystemInfoCache& GetSystemInfoCache() { return cache; }

bool IsVistaOrLater() { return IsAtLeast(6, 0); }

bool IsWindows7OrLater() { return IsAtLeast(6, 1); }

bool IsWindows8OrLater() { return IsAtLeast(6, 2); }

bool IsRunningOnWine() {
  static const bool onWine = platform::LoadedLibraryExports("ntdll", "wine_get_version");
  return onWine;
}

}  // namespace foliant
