#include "standalone/app/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace foliant::standalone {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code CheckReplaceable(const fs::path& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) return errno == ENOENT ? std::error_code() : LastError();
  if (S_ISDIR(status.st_mode)) return make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(status.st_mode)) return make_error_code(std::errc::operation_not_supported);
  return access(target.c_str(), W_OK) == 0 ? std::error_code() : LastError();
}

/// Those of the file that is there, or else those that any new file gets.
mode_t PermissionsFor(const fs::path& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) return status.st_mode & ACCESSPERMS;
  const mode_t mask = umask(0);
  umask(mask);
  return DEFFILEMODE & ~mask;
}

}  // namespace

StagedFile::~StagedFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

std::error_code StagedFile::Create(const fs::path& target) {
  std::error_code error;
  const fs::path absolute = fs::absolute(target, error);
  if (!error) target_ = fs::weakly_canonical(absolute, error);
  if (!error) error = CheckReplaceable(target_);
  if (error) return error;

  std::string name = target_.parent_path() / ".foliant-XXXXXX";
  const int file = mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) return LastError();
  close(file);
  path_ = std::move(name);
  return {};
}

std::error_code StagedFile::Commit() {
  // Some file systems have no permissions, which is no reason to lose the file.
  chmod(path_.c_str(), PermissionsFor(target_));
  if (rename(path_.c_str(), target_.c_str()) != 0) return LastError();
  path_.clear();
  return {};
}

}  // namespace foliant::standalone
