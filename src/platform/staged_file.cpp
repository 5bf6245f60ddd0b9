#include "platform/staged_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/file.h"
#include "platform/native_path.h"
#include "platform/system_error.h"
#include "platform/unicode.h"

namespace foliant::platform {
namespace {

/// More than a run has staged files and temporary files at once. One more is not watched.
constexpr size_t kLeftoverSlots = 32;
/// Of the target's name, in the staged file's: with the rest, within the system's limit of 255.
constexpr size_t kKeptNameBytes = 200;

/// Each holds the native path of a Leftover, which keeps it alive while it is here.
std::array<std::atomic<const char*>, kLeftoverSlots> leftovers{};

/// The native paths of the staged files that wait for their Commit.
std::mutex stagedMutex;
std::vector<std::string> stagedPaths;

void List(const std::string& native) {
  const std::lock_guard lock(stagedMutex);
  stagedPaths.push_back(native);
}

void Unlist(const std::string& native) {
  const std::lock_guard lock(stagedMutex);
  if (const auto found = std::ranges::find(stagedPaths, native); found != stagedPaths.end()) {
    stagedPaths.erase(found);
  }
}

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// The folder of `replaced`, a dot, its name (cut where it is long), and the program's name.
std::u16string StagedNameStem(std::string_view replaced) {
  const size_t nameStart = replaced.rfind('/') + 1;
  std::string name(replaced.substr(nameStart));
  if (name.size() > kKeptNameBytes) {
    size_t cut = kKeptNameBytes;
    while (cut > 0 && IsUtf8Continuation(name[cut])) --cut;
    name.resize(cut);
  }
  // A backslash would pass for a separator on the way back to a native path.
  std::ranges::replace(name, '\\', '_');
  return FromSystemName(std::string(replaced.substr(0, nameStart)) + '.' + name + ".foliant-");
}

}  // namespace

void Leftover::Watch(std::u16string_view path) {
  Forget();
  native_ = NativePath(path);
  for (size_t slot = 0; slot < leftovers.size(); ++slot) {
    const char* none = nullptr;
    if (leftovers[slot].compare_exchange_strong(none, native_.c_str())) {
      slot_ = slot;
      return;
    }
  }
}

void Leftover::Forget() {
  if (slot_ == kNoSlot) return;
  leftovers[slot_].store(nullptr);
  slot_ = kNoSlot;
}

void RemoveLeftovers() {
  for (const std::atomic<const char*>& slot : leftovers) {
    if (const char* path = slot.load()) unlink(path);
  }
}

bool IsStagedFile(const std::string& native) {
  struct stat target {};
  if (stat(native.c_str(), &target) != 0) return false;
  const std::lock_guard lock(stagedMutex);
  return std::ranges::any_of(stagedPaths, [&](const std::string& path) {
    struct stat staged {};
    return stat(path.c_str(), &staged) == 0 && staged.st_dev == target.st_dev &&
           staged.st_ino == target.st_ino;
  });
}

StagedFile::~StagedFile() {
  if (folderFlush_.joinable()) folderFlush_.join();
  if (listed_) Unlist(native_);
  leftover_.Forget();
  if (IsCreated()) DeleteFile(path_);
}

HRESULT StagedFile::Create(std::u16string_view target) { return CreateNative(NativePath(target)); }

HRESULT StagedFile::CreateNative(std::string target) {
  std::string replaced = target;
  RETURN_IF_FAILED(FindReplaceable(replaced));
  std::u16string made;
  RETURN_IF_FAILED(File().CreateUnique(StagedNameStem(replaced), u"", made));
  target_ = std::move(target);
  replaced_ = std::move(replaced);
  path_ = std::move(made);
  native_ = NativePath(path_);
  leftover_.Watch(path_);
  List(native_);
  listed_ = true;
  return S_OK;
}

HRESULT StagedFile::Commit() {
  std::string replaced = target_;
  RETURN_IF_FAILED(FindReplaceable(replaced));
  // A link that has appeared, or that leads elsewhere now, may have been put there to have this
  // file replace another.
  if (replaced != replaced_) return ToResult(SystemError::TargetChanged);
  // Listed, the new file would count as staged still, and go in place unflushed.
  Unlist(native_);
  listed_ = false;
  std::string unflushed;
  if (const HRESULT moved = ReplaceNativeFile(native_, target_, &unflushed); Failed(moved)) {
    List(native_);
    listed_ = true;
    return moved;
  }
  leftover_.Forget();
  path_.clear();
  // The file is in place, and on the disk; what remains is that the folder keep its new entry
  // through a power cut, which no step of the program before this object ends depends on.
  if (unflushed.empty()) return S_OK;
  try {
    folderFlush_ = std::thread([unflushed] { FlushFolderOf(unflushed); });
  } catch (const std::system_error&) {
    FlushFolderOf(unflushed);
  }
  return S_OK;
}

}  // namespace foliant::platform
