#pragma once

// Where the process and its user keep things. An empty path means that the place is unknown.

#include <cstdint>
#include <string>

namespace foliant::platform {

/// The identity under which code runs.
struct AccessToken {
  uint32_t userId = 0;
};

inline constexpr uint32_t kLowIntegrity = 0x1000;
inline constexpr uint32_t kMediumIntegrity = 0x2000;
inline constexpr uint32_t kHighIntegrity = 0x3000;

AccessToken GetCurrentToken();
/// High for the superuser and medium for all others: the system has no lower rank.
uint32_t GetIntegrityLevel(AccessToken token);

enum class KnownFolder { Profile, RoamingAppData, LocalAppData, LocalAppDataLow };

/// For the current user, the environment's choice of folder holds.
std::u16string GetKnownFolder(KnownFolder folder, AccessToken token);
std::u16string GetTempPath();
std::u16string GetCurrentDirectory();

/// The file of the module that holds `address`; null stands for the executable.
std::u16string GetModuleFileName(const void* address);

}  // namespace foliant::platform
