#pragma once

// Questions about what a path names.

#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "utility/memory/containers.h"

namespace foliant {

/// The file or folder at `path`. A path with a NUL in it, or with only separators, names nothing.
std::optional<platform::FindData> FindFileInfo(std::u16string_view path);
bool PathExists(std::u16string_view path, bool* isFolder = nullptr);

struct FileTimeAndSize {
  /// In 100 ns steps since 1601.
  uint64_t writeTime = 0;
  uint64_t size = 0;
};
std::optional<FileTimeAndSize> GetFileTimeAndSize(std::u16string_view path);

struct LocalPath {
  U16String path;
  /// Set when existence was checked and the path exists.
  std::optional<platform::FindData> found;
};

/// Accepts a path from the root, a drive or a network name, or the file URL of one. With
/// `checkExistence`, also any other path that exists.
std::optional<LocalPath> ResolveLocalPath(std::u16string_view text, bool checkExistence);
/// Whether `text` is a local path and no folder; the file need not exist.
bool IsLocalFilePath(std::u16string_view text, U16String* localPath = nullptr);

/// By the file's permissions, or by the extensions "exe" and "com".
bool IsExecutableFile(std::u16string_view path);

/// Nothing when the path is unknown.
std::optional<bool> IsWebDavResource(std::u16string_view path);

}  // namespace foliant
