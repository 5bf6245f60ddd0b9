#pragma once

#include "platform/system_info.h"

namespace foliant {

struct SystemInfoCache {
  platform::SystemVersion version;
  platform::SystemInfo system;
};

/// Runs when the module attaches to the shared heap; afterwards the cache is only read.
void LoadSystemInfo();
const SystemInfoCache& GetSystemInfoCache();

bool IsVistaOrLater();
bool IsWindows7OrLater();
bool IsWindows8OrLater();
bool IsRunningOnWine();

}  // namespace foliant
