#include "utility/system/file_info.h"

#include "platform/native_path.h"
#include "platform/path_helpers.h"
#include "utility/system/paths.h"

namespace foliant {
namespace {

bool IsDriveRoot(std::u16string_view path) {
  return platform::PathHasDrive(path) && (path.size() == 2 || path.substr(2) == u"\\");
}

bool HasLocalForm(std::u16string_view text) {
  if (text.starts_with(u"\\\\")) return text.size() > 2;
  if (platform::PathHasDrive(text)) return text.size() == 2 || platform::IsPathSeparator(text[2]);
  // Two slashes begin an address without a scheme.
  return text.starts_with(u'/') && !text.starts_with(u"//");
}

}  // namespace

std::optional<platform::FindData> FindFileInfo(std::u16string_view path) {
  const size_t last = path.find_last_not_of(platform::kPathSeparators);
  // Here a name may hold any character but a separator and NUL.
  if (last == path.npos || path.find(u'\0') != path.npos) return std::nullopt;
  U16String scratch;
  auto found = platform::FindFile(LongPathForm(path.substr(0, last + 1), scratch));
  if (found && IsDriveRoot(path)) found->name = path.front();
  return found;
}

bool PathExists(std::u16string_view path, bool* isFolder) {
  const auto found = FindFileInfo(path);
  if (isFolder) *isFolder = found && found->isFolder;
  return found.has_value();
}

std::optional<FileTimeAndSize> GetFileTimeAndSize(std::u16string_view path) {
  const auto found = FindFileInfo(path);
  if (!found) return std::nullopt;
  return FileTimeAndSize{found->writeTime, found->size};
}

std::optional<LocalPath> ResolveLocalPath(std::u16string_view text, bool checkExistence) {
  const auto examine = [&](std::u16string_view path) {
    return LocalPath{U16String(path), checkExistence ? FindFileInfo(path) : std::nullopt};
  };
  LocalPath local = examine(text);
  if (local.found) return local;
  if (const auto path = platform::PathCreateFromUrl(text)) local = examine(*path);
  if (local.found || HasLocalForm(local.path)) return local;
  return std::nullopt;
}

bool IsLocalFilePath(std::u16string_view text, U16String* localPath) {
  const auto local = ResolveLocalPath(text, true);
  if (localPath) *localPath = local ? local->path : U16String();
  return local && !(local->found && local->found->isFolder);
}

bool IsExecutableFile(std::u16string_view path) {
  const auto found = platform::FindFile(path);
  return (found && found->isExecutable) || MatchesPatternList(GetExtension(path), u"exe;com");
}

std::optional<bool> IsWebDavResource(std::u16string_view path) {
  const auto mount = platform::FindMount(path);
  if (!mount) return std::nullopt;
  // A WebDAV share is mounted from its URL, under a type that varies with the driver.
  return mount->type.ends_with("davfs") || mount->source.starts_with("http://") ||
         mount->source.starts_with("https://");
}

}  // namespace foliant
