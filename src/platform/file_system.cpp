/*
 * Reads file attributes, makes, removes and empties folders, and finds the mount that holds a
 * path. The public functions turn their path into a native one and pass that to the system.
 * Lookups report failure as an empty optional and folder calls as a result code, while
 * EmptyDirectory removes what it can and reports nothing.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>

#include "platform/native_path.h"
#include "platform/system_error.h"
#include "platform/unicode.h"

namespace foliant::platform {
namespace {

// The process's mask takes its bits away from these.
constexpr unsigned kFolderPermissions = 0777;

uint64_t ToFileTime(const statx_timestamp& time) {
  constexpr uint64_t kSecondsFrom1601To1970 = 11'644'473'600;
  constexpr uint64_t kStepsPerSecond = 10'000'000;
  constexpr uint64_t kNanosecondsPerStep = 100;
  // Seconds before 1970 are negative and wrap in the cast, but the addition wraps them back: -1
  // becomes 11,644,473,599.
  return (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * kStepsPerSecond +
         time.tv_nsec / kNanosecondsPerStep;
}

std::optional<struct statx> Examine(const std::string& path, int flags) {
  struct statx status {};
  if (statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
    return std::nullopt;
  }
  return status;
}

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

/// Works on descriptors and native names: an entry may have a backslash in its name, or be
/// replaced by a link while this runs.
void EmptyFolderAt(int parent, const char* name) {
  // O_NOFOLLOW makes this fail on a link, so the contents of a folder that a link leads to are not
  // deleted.
  const int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return;
  // Once this succeeds, the stream owns the descriptor and closes it; on failure it must be closed
  // by hand.
  const std::unique_ptr<DIR, FolderCloser> folder(fdopendir(descriptor));
  if (!folder) {
    close(descriptor);
    return;
  }
  while (const dirent* entry = readdir(folder.get())) {
    const std::string_view child = entry->d_name;
    // Without AT_REMOVEDIR this removes files and links but fails on a folder, which is then
    // emptied and removed below. An entry that resists both is left, and the loop goes on.
    if (child == "." || child == ".." || unlinkat(descriptor, entry->d_name, 0) == 0) continue;
    EmptyFolderAt(descriptor, entry->d_name);
    unlinkat(descriptor, entry->d_name, AT_REMOVEDIR);
  }
}

struct MountTableCloser {
  void operator()(FILE* table) const { endmntent(table); }
};

bool LiesIn(std::string_view path, std::string_view folder) {
  // Matches whole path components: "/home" holds "/home/a" but not "/home2". The root already ends
  // in a slash, so no further one is looked for.
  return path.starts_with(folder) &&
         (path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/');
}

}  // namespace

std::optional<FindData> FindFile(std::u16string_view path) {
  const std::string native = NativePath(path);
  const auto entry = Examine(native, AT_SYMLINK_NOFOLLOW);
  if (!entry) return std::nullopt;
  const bool isLink = S_ISLNK(entry->stx_mode);
  // A link is described by what it leads to, or by itself when that cannot be examined.
  const struct statx target = isLink ? Examine(native, 0).value_or(*entry) : *entry;
  const std::string name = native.substr(native.rfind('/') + 1);
  const bool isFile = S_ISREG(target.stx_mode);
  // Read-only goes by the owner's write bit, not by what this process may do. Where the file
  // system gives no creation time, the time of the last status change stands in.
  return FindData{
      .isFolder = S_ISDIR(target.stx_mode),
      .isExecutable = isFile && (target.stx_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0,
      .isReadOnly = (target.stx_mode & S_IWUSR) == 0,
      .isHidden = name.starts_with('.'),
      .isLink = isLink,
      .creationTime =
          ToFileTime((target.stx_mask & STATX_BTIME) != 0 ? target.stx_btime : target.stx_ctime),
      .accessTime = ToFileTime(target.stx_atime),
      .writeTime = ToFileTime(target.stx_mtime),
      .size = isFile ? target.stx_size : 0,
      .name = FromSystemName(name),
  };
}

HRESULT CreateDirectory(std::u16string_view path) {
  const std::string native = NativePath(path);
  return mkdir(native.c_str(), kFolderPermissions) == 0 ? S_OK : LastErrorResult();
}

// Fails on a folder that still has entries; EmptyDirectory can clear it first.
HRESULT RemoveDirectory(std::u16string_view path) {
  const std::string native = NativePath(path);
  return rmdir(native.c_str()) == 0 ? S_OK : LastErrorResult();
}

void EmptyDirectory(std::u16string_view path) {
  std::string native = NativePath(path);
  // A trailing slash would make the system follow a link.
  native.erase(native.find_last_not_of('/') + 1);
  // For the root nothing remains of the path, so the open fails and nothing is deleted.
  EmptyFolderAt(AT_FDCWD, native.c_str());
}

std::optional<Mount> FindMount(std::u16string_view path) {
  std::error_code error;
  // Links must be resolved first, as the path is compared with the mount table by text. A path
  // that does not exist fails here.
  const std::string resolved = std::filesystem::canonical(NativePath(path), error);
  const std::unique_ptr<FILE, MountTableCloser> table(setmntent("/proc/self/mounts", "re"));
  if (error || !table) return std::nullopt;

  std::optional<Mount> innermost;
  size_t innermostLength = 0;
  mntent entry{};
  std::array<char, 4096> texts{};
  while (getmntent_r(table.get(), &entry, texts.data(), texts.size())) {
    const std::string_view folder = entry.mnt_dir;
    // The longest folder wins: for "/home/a", "/home" beats "/". At equal length the later entry
    // wins, which is the one mounted over the other.
    if (folder.size() < innermostLength || !LiesIn(resolved, folder)) continue;
    innermost = Mount{entry.mnt_type, entry.mnt_fsname};
    innermostLength = folder.size();
  }
  return innermost;
}

}  // namespace foliant::platform
