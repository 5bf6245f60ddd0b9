#include "standalone/app/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file.h"
#include "platform/system_error.h"

namespace foliant::standalone {
namespace {

namespace fs = std::filesystem;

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

HRESULT StagedFile::Create(const fs::path& target) {
  std::error_code error;
  std::string replaced = fs::absolute(target, error);
  if (error) return platform::ToResult(platform::ErrorFromErrno(error.value()));
  RETURN_IF_FAILED(platform::FindReplaceable(replaced));
  target_ = std::move(replaced);

  std::string name = target_.parent_path() / ".foliant-XXXXXX";
  const int file = mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) return platform::LastErrorResult();
  close(file);
  path_ = std::move(name);
  return S_OK;
}

HRESULT StagedFile::Commit() {
  // Some file systems have no permissions, which is no reason to lose the file.
  chmod(path_.c_str(), PermissionsFor(target_));
  if (rename(path_.c_str(), target_.c_str()) != 0) return platform::LastErrorResult();
  path_.clear();
  return S_OK;
}

}  // namespace foliant::standalone
