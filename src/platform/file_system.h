#pragma once

// What the file system holds, and its folders. Paths and failures are as in platform/file.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace foliant::platform {

/// What is known of a file or folder; of a link, mostly of its target. Times are in 100 ns steps
/// since 1601.
struct FindData {
  bool isFolder = false;
  bool isExecutable = false;
  bool isReadOnly = false;
  bool isHidden = false;
  bool isLink = false;
  uint64_t creationTime = 0;
  uint64_t accessTime = 0;
  uint64_t writeTime = 0;
  uint64_t size = 0;
  std::u16string name;
};

/// The entry at exactly this path. A link that leads nowhere is found too.
std::optional<FindData> FindFile(std::u16string_view path);

HRESULT CreateDirectory(std::u16string_view path);
/// Removes an empty folder.
HRESULT RemoveDirectory(std::u16string_view path);
/// Removes all that can be removed from a folder. No link is followed, not even one at `path`.
void EmptyDirectory(std::u16string_view path);

/// The type of the mounted file system that holds `path`, and what it is mounted from.
struct Mount {
  std::string type;
  std::string source;
};
std::optional<Mount> FindMount(std::u16string_view path);

}  // namespace foliant::platform
