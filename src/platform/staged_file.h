#pragma once

// Files that a program writes aside and puts in place only once they are complete. Paths and
// failures are as in platform/file.h.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

#include "platform/result.h"

namespace foliant::platform {

/// While it watches a file, RemoveLeftovers deletes it: a process that must end at once, as after a
/// second Ctrl-C, skips the destructors that would tidy up.
class Leftover {
 public:
  Leftover() = default;
  Leftover(const Leftover&) = delete;
  Leftover& operator=(const Leftover&) = delete;
  ~Leftover() { Forget(); }

  /// In place of the file that it watched before.
  void Watch(std::u16string_view path);
  void Forget();

 private:
  static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();

  std::string native_;
  size_t slot_ = kNoSlot;
};

/// Deletes the file of every Leftover that watches one, in any module. It makes only the calls that
/// a signal handler may make.
void RemoveLeftovers();

/// Whether `native` is the new file of a StagedFile of this process that is not yet committed. A
/// file moved there is not in place yet: the StagedFile's Commit flushes it and its folder, once.
bool IsStagedFile(const std::string& native);

/// A new, empty file beside a target, which replaces the target in one step (ReplaceFile) once it
/// is complete. Until then the target is not touched, and without a Commit the new file is deleted
/// with this object, or by RemoveLeftovers. The new file lies beside what a symbolic link leads to,
/// and its name says whose it is: a dot, the target's name and the program's, as in
/// ".report.docx.foliant-1A2B3C4D".
class StagedFile {
 public:
  StagedFile() = default;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  /// Fails, as ReplaceFile would, for a target that may not be replaced.
  HRESULT Create(std::u16string_view target);
  /// As Create, for a path that is the system's own (see NativePath), such as one with a backslash
  /// in a name.
  HRESULT CreateNative(std::string target);
  /// Empty until Create has succeeded, and again after Commit.
  const std::u16string& Path() const { return path_; }
  bool IsCreated() const { return !path_.empty(); }
  /// Looks again at the target: the new file replaces it only when it still may be replaced, and
  /// when its links still lead where they led when the file was created. Otherwise the target stays
  /// as it is, and the error is BadFileType, AccessDenied or TargetChanged. The new file is on the
  /// disk before it replaces the target; the folder is flushed meanwhile, while the program goes
  /// on, and this object waits for it when it is destroyed.
  HRESULT Commit();

 private:
  std::string target_;
  /// What replacing the target replaced when the new file was created.
  std::string replaced_;
  std::u16string path_;
  /// `path_` as the system names it.
  std::string native_;
  Leftover leftover_;
  /// In the list of IsStagedFile while the new file waits for its Commit.
  bool listed_ = false;
  /// Flushes the target's folder after the Commit.
  std::thread folderFlush_;
};

}  // namespace foliant::platform
