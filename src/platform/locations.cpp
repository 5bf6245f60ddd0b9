#include "platform/locations.h"

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/unicode.h"

namespace foliant::platform {
namespace {

std::string Environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

std::string HomeOf(uint32_t userId) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> texts{};
  getpwuid_r(userId, &entry, texts.data(), texts.size(), &found);
  return found ? found->pw_dir : "";
}

/// The folder that `variable` names, else `usualPlace` in the home folder.
std::u16string UserFolder(AccessToken token, const char* variable, const char* usualPlace) {
  std::string home;
  if (token.userId == GetCurrentToken().userId) {
    const std::string chosen = Environment(variable);
    if (chosen.starts_with('/')) return FromSystemName(chosen);
    home = Environment("HOME");
  }
  if (home.empty()) home = HomeOf(token.userId);
  return home.empty() ? u"" : FromSystemName(home + usualPlace);
}

}  // namespace

AccessToken GetCurrentToken() { return {geteuid()}; }

uint32_t GetIntegrityLevel(AccessToken token) {
  return token.userId == 0 ? kHighIntegrity : kMediumIntegrity;
}

std::u16string GetKnownFolder(KnownFolder folder, AccessToken token) {
  switch (folder) {
    case KnownFolder::Profile: return UserFolder(token, "HOME", "");
    case KnownFolder::RoamingAppData: return UserFolder(token, "XDG_CONFIG_HOME", "/.config");
    case KnownFolder::LocalAppData: return UserFolder(token, "XDG_DATA_HOME", "/.local/share");
    case KnownFolder::LocalAppDataLow: return UserFolder(token, "XDG_CACHE_HOME", "/.cache");
  }
  return {};
}

std::u16string GetTempPath() {
  const std::string chosen = Environment("TMPDIR");
  return chosen.empty() ? u"/tmp" : FromSystemName(chosen);
}

std::u16string GetCurrentDirectory() {
  std::error_code error;
  return FromSystemName(std::filesystem::current_path(error).native());
}

std::u16string GetModuleFileName(const void* address) {
  const char* name = "/proc/self/exe";
  if (address) {
    Dl_info symbol{};
    void* record = nullptr;
    if (!dladdr1(address, &symbol, &record, RTLD_DL_LINKMAP)) return {};
    // The loader has no name for the executable.
    if (const char* library = static_cast<link_map*>(record)->l_name; *library) name = library;
  }
  std::error_code error;
  return FromSystemName(std::filesystem::canonical(name, error).native());
}

}  // namespace foliant::platform
