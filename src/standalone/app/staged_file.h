#pragma once

#include <filesystem>

#include "platform/result.h"

namespace foliant::standalone {

/// A new file beside a target, which it replaces in one step once it is complete. Until then the
/// target is not touched, and without a Commit the new file is gone with this object.
class StagedFile {
 public:
  StagedFile() = default;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  /// Fails as platform::ReplaceFile does for a target that it would not replace. A symbolic link
  /// stays, and the file it leads to is replaced, or made where it leads to nothing yet.
  HRESULT Create(const std::filesystem::path& target);
  const std::filesystem::path& Path() const { return path_; }
  /// The new file takes over the permissions of the one that it replaces.
  HRESULT Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
};

}  // namespace foliant::standalone
