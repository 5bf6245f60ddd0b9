#include "platform/file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/native_path.h"
#include "platform/staged_file.h"
#include "platform/system_error.h"
#include "platform/unicode.h"

namespace foliant::platform {
namespace {

constexpr unsigned kDefaultPermissions = 0666;
constexpr unsigned kPrivatePermissions = 0600;
constexpr size_t kTempPrefixLength = 3;
constexpr int kTempNameAttempts = 100;
/// As many as the system follows in one path.
constexpr int kLinkLimit = 40;

std::atomic<WriteHook> writeHook = nullptr;

HRESULT AskWriteHook(FileStep step) {
  const WriteHook hook = writeHook;
  return hook ? hook(step) : S_OK;
}

std::atomic<int> lastWriteError = 0;

HRESULT WriteFailure(int error) {
  lastWriteError = error;
  return ToResult(ErrorFromErrno(error));
}

/// Repeats a system call that a signal interrupted.
template <typename Call>
auto Uninterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

HRESULT ResultOf(int64_t status) { return status < 0 ? LastErrorResult() : S_OK; }

int FlagsFor(Disposition disposition) {
  switch (disposition) {
    case Disposition::CreateNew: return O_CREAT | O_EXCL;
    case Disposition::CreateAlways: return O_CREAT | O_TRUNC;
    case Disposition::OpenAlways: return O_CREAT;
    case Disposition::OpenExisting: break;
  }
  return 0;
}

HRESULT AppendRandomDigits(std::u16string& text) {
  uint32_t bits = 0;
  RETURN_IF_FAILED(ResultOf(Uninterrupted([&] { return getrandom(&bits, sizeof bits, 0); })));
  for (int shift = 28; shift >= 0; shift -= 4) text += u"0123456789ABCDEF"[(bits >> shift) & 0xF];
  return S_OK;
}

/// The folder and the start of the name. The prefix cannot lead out of the folder.
std::u16string TempNameStem(std::u16string_view folder, std::u16string_view prefix) {
  std::u16string stem(folder);
  if (!stem.empty() && !IsPathSeparator(stem.back())) stem += u'/';
  for (const char16_t character : prefix.substr(0, kTempPrefixLength)) {
    stem += IsPathSeparator(character) ? u'_' : character;
  }
  return stem;
}

/// What the process's mask leaves of the permissions of a new file. The mask is read, not set and
/// reset, as another thread may be creating a file meanwhile.
mode_t NewFilePermissions() {
  constexpr mode_t kUsualMask = 022;
  mode_t mask = kUsualMask;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    unsigned read = 0;
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "Umask: %o", &read) == 1) mask = read;
    }
    std::fclose(status);
  }
  return kDefaultPermissions & ~mask;
}

/// Changes `path` to what the symbolic links at it lead to, one after the other, even when the last
/// one leads to nothing yet.
HRESULT FollowLinks(std::string& path) {
  for (int followed = 0;; ++followed) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? S_OK : LastErrorResult();
    if (!S_ISLNK(status.st_mode)) return S_OK;
    if (followed == kLinkLimit) return ToResult(SystemError::TooManyLinks);
    std::error_code error;
    const std::filesystem::path leadsTo = std::filesystem::read_symlink(path, error);
    if (error) return ToResult(ErrorFromErrno(error.value()));
    path = (std::filesystem::path(path).parent_path() / leadsTo).native();
  }
}

/// Gives the file at `path` what the file of `status` has: its owner and group as far as the
/// process may, as only the superuser may give a file away and others may give it only their own
/// groups, and its permissions. Some file systems have neither, which is no reason to keep the old
/// file.
void TakeOver(const std::string& path, const struct stat& status) {
  constexpr auto kUnchanged = static_cast<uid_t>(-1);
  if (chown(path.c_str(), status.st_uid, status.st_gid) != 0) {
    chown(path.c_str(), kUnchanged, status.st_gid);
  }
  chmod(path.c_str(), status.st_mode & ACCESSPERMS);
}

}  // namespace

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      writable_(std::exchange(other.writable_, false)) {}

File& File::operator=(File other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  std::swap(writable_, other.writable_);
  return *this;
}

File::~File() {
  if (IsOpen()) close(descriptor_);
}

HRESULT File::Open(std::u16string_view path, Disposition disposition, FileAccess access) {
  const int accessFlags = access == FileAccess::Read ? O_RDONLY : O_RDWR;
  return OpenNative(NativePath(path), accessFlags | FlagsFor(disposition), kDefaultPermissions);
}

HRESULT File::CreateTemporary(std::u16string_view folder, std::u16string_view prefix,
                              std::u16string& path) {
  return CreateUnique(TempNameStem(folder, prefix), u".tmp", path);
}

HRESULT File::CreateUnique(std::u16string_view stem, std::u16string_view suffix,
                           std::u16string& path) {
  const HRESULT nameInUse = ToResult(ErrorFromErrno(EEXIST));
  HRESULT result = nameInUse;
  for (int attempt = 0; attempt < kTempNameAttempts && result == nameInUse; ++attempt) {
    std::u16string candidate(stem);
    RETURN_IF_FAILED(AppendRandomDigits(candidate));
    candidate += suffix;
    result = OpenNative(NativePath(candidate), O_RDWR | O_CREAT | O_EXCL, kPrivatePermissions);
    if (Succeeded(result)) path = std::move(candidate);
  }
  return result;
}

HRESULT File::OpenNative(const std::string& path, int flags, unsigned permissions) {
  File opened;
  opened.descriptor_ =
      Uninterrupted([&] { return open(path.c_str(), flags | O_CLOEXEC, permissions); });
  RETURN_IF_FAILED(ResultOf(opened.descriptor_));
  opened.writable_ = (flags & O_ACCMODE) != O_RDONLY;

  struct stat status {};
  RETURN_IF_FAILED(ResultOf(fstat(opened.descriptor_, &status)));
  if (S_ISDIR(status.st_mode)) return ToResult(ErrorFromErrno(EISDIR));
  *this = std::move(opened);
  return S_OK;
}

HRESULT File::Read(std::span<std::byte> buffer, size_t& read) {
  read = 0;
  while (read < buffer.size()) {
    const std::span rest = buffer.subspan(read);
    const ssize_t count =
        Uninterrupted([&] { return ::read(descriptor_, rest.data(), rest.size()); });
    if (count <= 0) return ResultOf(count);
    read += static_cast<size_t>(count);
  }
  return S_OK;
}

HRESULT File::Write(std::span<const std::byte> data) {
  RETURN_IF_FAILED(AskWriteHook(FileStep::Write));
  while (!data.empty()) {
    const ssize_t count =
        Uninterrupted([&] { return write(descriptor_, data.data(), data.size()); });
    if (count <= 0) return WriteFailure(count < 0 ? errno : EIO);
    data = data.subspan(static_cast<size_t>(count));
  }
  return S_OK;
}

HRESULT File::Seek(int64_t position) { return ResultOf(lseek(descriptor_, position, SEEK_SET)); }

HRESULT File::GetSize(int64_t& size) const {
  struct stat status {};
  RETURN_IF_FAILED(ResultOf(fstat(descriptor_, &status)));
  size = status.st_size;
  return S_OK;
}

HRESULT File::SetSize(int64_t size) {
  RETURN_IF_FAILED(AskWriteHook(FileStep::Resize));
  return ResultOf(Uninterrupted([&] { return ftruncate(descriptor_, size); }));
}

HRESULT File::Reserve(int64_t offset, int64_t length) {
  RETURN_IF_FAILED(AskWriteHook(FileStep::Resize));
  if (length == 0) return S_OK;
  int error = EINTR;
  while (error == EINTR) error = posix_fallocate(descriptor_, offset, length);
  return error == 0 ? S_OK : WriteFailure(error);
}

HRESULT File::Flush() {
  RETURN_IF_FAILED(AskWriteHook(FileStep::Flush));
  const int status = Uninterrupted([&] { return fdatasync(descriptor_); });
  // A pipe or a device has no disk to wait for.
  if (status == 0 || errno == EINVAL) return S_OK;
  return WriteFailure(errno);
}

void File::StartWriteOut() {
  if (IsOpen()) sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

HRESULT File::Close() {
  if (!IsOpen()) return S_OK;
  const HRESULT hooked = std::exchange(writable_, false) ? AskWriteHook(FileStep::Close) : S_OK;
  const HRESULT closed = close(std::exchange(descriptor_, -1)) < 0 ? WriteFailure(errno) : S_OK;
  return Failed(hooked) ? hooked : closed;
}

HRESULT GetTempFileName(std::u16string_view folder, std::u16string_view prefix,
                        std::u16string& path) {
  return File().CreateTemporary(folder, prefix, path);
}

HRESULT DeleteFile(std::u16string_view path) {
  const std::string native = NativePath(path);
  struct stat status {};
  const bool isDevice =
      lstat(native.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode));
  return isDevice ? E_ACCESSDENIED : ResultOf(unlink(native.c_str()));
}

HRESULT MoveFile(std::u16string_view from, std::u16string_view to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  const int status =
      renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  if (status == 0 || (errno != EINVAL && errno != ENOSYS)) return ResultOf(status);

  // A file system that cannot rename without replacing still refuses a link over a file.
  RETURN_IF_FAILED(ResultOf(link(source.c_str(), target.c_str())));
  return ResultOf(unlink(source.c_str()));
}

HRESULT FindReplaceable(std::string& path) {
  RETURN_IF_FAILED(FollowLinks(path));
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return errno == ENOENT ? S_OK : LastErrorResult();
  // Replacing a device, a pipe or a socket would remove it.
  if (!S_ISREG(status.st_mode)) return ToResult(SystemError::BadFileType);
  // The owner's mark holds also for a user whom the system lets write anything.
  const bool writable = (status.st_mode & S_IWUSR) != 0 && access(path.c_str(), W_OK) == 0;
  return writable ? S_OK : ToResult(SystemError::AccessDenied);
}

HRESULT ReplaceFile(std::u16string_view from, std::u16string_view to) {
  return ReplaceNativeFile(NativePath(from), NativePath(to));
}

HRESULT ReplaceNativeFile(const std::string& source, std::string target, std::string* unflushed) {
  if (unflushed) unflushed->clear();
  RETURN_IF_FAILED(FindReplaceable(target));
  // A file moved into one that is staged in turn is not in place yet, and each flush waits for the
  // disk: the staged file's Commit flushes it once.
  const bool inPlace = !IsStagedFile(target);
  if (inPlace) {
    File staged;
    RETURN_IF_FAILED(staged.OpenNative(source, O_RDONLY, 0));
    RETURN_IF_FAILED(staged.Flush());
    RETURN_IF_FAILED(staged.Close());
  }
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) {
    TakeOver(source, status);
  } else {
    chmod(source.c_str(), NewFilePermissions());
  }
  RETURN_IF_FAILED(AskWriteHook(FileStep::Replace));
  RETURN_IF_FAILED(ResultOf(rename(source.c_str(), target.c_str())));
  if (!inPlace) return S_OK;
  if (unflushed) {
    *unflushed = std::move(target);
  } else {
    FlushFolderOf(target);
  }
  return S_OK;
}

void FlushFolderOf(const std::string& path) {
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  const int descriptor = Uninterrupted([&] {
    return open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  if (descriptor < 0) return;
  Uninterrupted([&] { return fsync(descriptor); });
  close(descriptor);
}

std::error_code LastWriteError() { return {lastWriteError, std::generic_category()}; }

void SetWriteHook(WriteHook hook) { writeHook = hook; }

}  // namespace foliant::platform
