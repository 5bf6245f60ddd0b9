#pragma once

// Files. Paths may use either separator and the long-path prefix. A failure is the system's error
// number as a result code (0x8007xxxx).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/result.h"

namespace foliant::platform {

enum class FileAccess { Read, ReadWrite };

enum class Disposition {
  CreateNew,     ///< Fails when the file exists.
  CreateAlways,  ///< Empties a file that exists.
  OpenExisting,
  OpenAlways,  ///< Creates a file that is missing.
};

/// Owns an open file. The destructor closes it silently: after writing, call Close.
class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File other) noexcept;
  ~File();

  /// A folder is refused. On failure a file that was open stays open.
  HRESULT Open(std::u16string_view path, Disposition disposition, FileAccess access);
  HRESULT OpenForReading(std::u16string_view path) {
    return Open(path, Disposition::OpenExisting, FileAccess::Read);
  }
  HRESULT Create(std::u16string_view path) {
    return Open(path, Disposition::CreateAlways, FileAccess::ReadWrite);
  }

  /// Creates a file that did not exist and that only the user can read, and gives its `path`: the
  /// folder, at most three characters of the prefix, random digits and ".tmp".
  HRESULT CreateTemporary(std::u16string_view folder, std::u16string_view prefix,
                          std::u16string& path);
  /// As CreateTemporary, with the `path` made of the stem, random digits and the suffix.
  HRESULT CreateUnique(std::u16string_view stem, std::u16string_view suffix, std::u16string& path);

  bool IsOpen() const { return descriptor_ >= 0; }

  /// Fills `buffer`, unless the file ends first.
  HRESULT Read(std::span<std::byte> buffer, size_t& read);
  /// Writes all of `data` or fails.
  HRESULT Write(std::span<const std::byte> data);
  /// Moves to `position`, counted from the start.
  HRESULT Seek(int64_t position);
  HRESULT GetSize(int64_t& size) const;
  /// Cuts or extends the file; the position stays.
  HRESULT SetSize(int64_t size);
  /// Takes the disk space for a range, and extends the file over it.
  HRESULT Reserve(int64_t offset, int64_t length);
  /// Waits until what was written, and what it takes to read it back, is on the disk; not the
  /// times.
  HRESULT Flush();
  /// Has the system begin to write to the disk what was written so far, and returns at once: a
  /// Flush later waits for less. It promises nothing, and a failure is left to that Flush.
  void StartWriteOut();
  /// The file is closed even when this fails, but then written data may be lost.
  HRESULT Close();

 private:
  friend class FileView;
  friend HRESULT ReplaceNativeFile(const std::string& from, std::string to, std::string* unflushed);

  HRESULT OpenNative(const std::string& path, int flags, unsigned permissions);

  int descriptor_ = -1;
  bool writable_ = false;
};

/// As File::CreateTemporary, but leaves the new, empty file closed.
HRESULT GetTempFileName(std::u16string_view folder, std::u16string_view prefix,
                        std::u16string& path);

/// Refuses a device, so that cleaning up after a failed write to one does not remove it.
HRESULT DeleteFile(std::u16string_view path);
/// Never replaces a file at `to`.
HRESULT MoveFile(std::u16string_view from, std::u16string_view to);
/// Puts the file `from` in the place of `to` in one step, once it is on the disk, and waits until
/// the folder knows it there. It takes the permissions of the file that it replaces, or else those
/// of a new file, and the owner and group of the file that it replaces where the process may give
/// them. A symbolic link at `to` stays, and what it leads to is replaced, or made where it leads to
/// nothing yet. Both must be on one file system. Only a regular file is replaced: for anything else
/// the error is BadFileType, and for a file that the user may not write or that its owner has made
/// read-only, AccessDenied. When the flush fails, `to` is not touched.
HRESULT ReplaceFile(std::u16string_view from, std::u16string_view to);
/// As ReplaceFile, for paths that are the system's own (see NativePath). Given `unflushed`, it does
/// not wait for the folder, and gives there the path whose folder is to be flushed (FlushFolderOf),
/// or nothing where none is.
HRESULT ReplaceNativeFile(const std::string& from, std::string to,
                          std::string* unflushed = nullptr);

/// Waits until the folder of `path`, a file's native path, knows the file that was last moved into
/// it, so that its entry survives a power cut. A failure is not reported: the file is in place by
/// then, and the file systems that cannot flush a folder need not.
void FlushFolderOf(const std::string& path);

/// Changes `path`, one of the system's own (see NativePath), to what a new file that takes its
/// place replaces: what the symbolic links at it lead to, one after the other, even when the last
/// one leads to nothing yet. Fails as ReplaceFile does for what that would not replace.
HRESULT FindReplaceable(std::string& path);

/// Why a File last failed to store data, in whichever module; no error when none has. It tells a
/// program the cause behind a failure that reached it as a bare E_FAIL.
std::error_code LastWriteError();

/// The calls that store data.
enum class FileStep { Write, Resize, Flush, Close, Replace };

/// Asked before each write, change of size, flush and close of a writable File, before each flush
/// of any File, and before ReplaceFile moves the new file into place. A failure that it returns
/// becomes that call's result, which is how tests stand in for a full or broken disk.
using WriteHook = HRESULT (*)(FileStep step);

/// Holds for every module of the process; null removes the hook.
void SetWriteHook(WriteHook hook);

}  // namespace foliant::platform
