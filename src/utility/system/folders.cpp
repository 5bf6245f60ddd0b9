#include "utility/system/folders.h"

#include <algorithm>
#include <chrono>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "utility/errors/error_code.h"
#include "utility/system/paths.h"
#include "utility/text/format.h"

namespace foliant {
namespace {

using platform::KnownFolder;

constexpr HRESULT kBadPathName = FromSystemError(platform::SystemError::BadPathName);
constexpr HRESULT kAccessDenied = FromSystemError(platform::SystemError::AccessDenied);

constexpr size_t kMaxAppDataLength = 248;
constexpr uint32_t kUniqueNameAttempts = 10001;

U16String AsFolder(std::u16string_view path) {
  U16String folder(path);
  SetTrailingSeparator(folder, u'\\');
  return folder;
}

/// Where the search for the end of the first folder begins: a long-path prefix and the server of
/// a network path are no folders to be made.
size_t RootLength(std::u16string_view path) {
  if (path.starts_with(platform::kLongRootedPathPrefix))
    return platform::kLongRootedPathPrefix.size();
  if (!path.starts_with(u"\\\\")) return 1;
  return std::min(path.find_first_of(platform::kPathSeparators, 2), path.size()) + 1;
}

HRESULT EnsureFolder(std::u16string_view path) {
  U16String scratch;
  path = LongPathForm(path, scratch);
  const HRESULT result = platform::CreateDirectory(path);
  if (Succeeded(result)) return S_OK;
  const auto found = platform::FindFile(path);
  return found && found->isFolder ? S_OK : FromSystemResult(result);
}

/// Spreads the names of different moments over the counter's range.
uint32_t CounterForNow() {
  using std::chrono::milliseconds;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::chrono::hh_mm_ss time(duration_cast<milliseconds>(now) % std::chrono::hours(1));
  return static_cast<uint32_t>(time.minutes().count() * 100000 + time.seconds().count() * 1000 +
                               time.subseconds().count());
}

}  // namespace

uint32_t GetTokenIntegrityLevel(platform::AccessToken token) {
  return platform::GetIntegrityLevel(token);
}

bool IsLowIntegrityProcess() {
  return GetTokenIntegrityLevel(platform::GetCurrentToken()) <= platform::kLowIntegrity;
}

U16String GetUserTempFolder() {
  static const bool kIsLow = IsLowIntegrityProcess();
  return GetTempFolderFor(kIsLow);
}

U16String GetTempFolderFor(bool lowIntegrity) {
  if (!lowIntegrity) return AsFolder(platform::GetTempPath());
  const U16String low = GetKnownFolderPath(KnownFolder::LocalAppDataLow);
  if (!low.empty()) return low + u"\\Temp\\";
  const U16String local = GetKnownFolderPath(KnownFolder::LocalAppData);
  if (local.empty() || local.size() > kMaxAppDataLength) return {};
  return local + u"\\Temp\\Low\\";
}

U16String GetKnownFolderPath(KnownFolder folder, platform::AccessToken token) {
  return U16String(platform::GetKnownFolder(folder, token));
}

U16String GetModulePath(const void* module) {
  return U16String(platform::GetModuleFileName(module));
}

U16String GetModuleFolder(const void* module) {
  return U16String(GetFolderPart(GetModulePath(module)));
}

U16String GetCurrentFolder() { return AsFolder(platform::GetCurrentDirectory()); }

HRESULT CreateFolderPath(std::u16string_view path) {
  if (path.empty()) return kBadPathName;
  for (size_t end = RootLength(path); end < path.size(); ++end) {
    if (!platform::IsPathSeparator(path[end]) || platform::IsPathSeparator(path[end - 1])) continue;
    // One may be allowed into a folder and not be allowed to look at those above it.
    const HRESULT result = EnsureFolder(path.substr(0, end));
    if (result != kAccessDenied) RETURN_IF_FAILED(result);
  }
  return EnsureFolder(path);
}

bool DeleteFolderTree(std::u16string_view path, bool keepRoot) {
  const size_t last = path.find_last_not_of(platform::kPathSeparators);
  if (last == path.npos) return false;
  path = path.substr(0, last + 1);
  platform::EmptyDirectory(path);
  if (keepRoot) return true;
  const auto found = platform::FindFile(path);
  const bool isFolderLink = found && found->isLink && found->isFolder;
  return Succeeded(isFolderLink ? platform::DeleteFile(path) : platform::RemoveDirectory(path));
}

std::optional<UniqueFileName> MakeUniqueFileName(std::u16string_view folder,
                                                 std::u16string_view prefix,
                                                 std::u16string_view extension) {
  const uint32_t first = CounterForNow();
  for (uint32_t attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
    UniqueFileName unique;
    unique.name.append(prefix).append(Format(u"%x", first + attempt));
    unique.path.append(folder).append(unique.name).append(u".").append(extension);
    if (!platform::FindFile(unique.path)) return unique;
  }
  return std::nullopt;
}

}  // namespace foliant
