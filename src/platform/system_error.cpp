#include "platform/system_error.h"

#include <cerrno>

namespace foliant::platform {
namespace {

using enum SystemError;

constexpr uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr uint32_t kEnglish = 9;

std::string_view TextOfError(SystemError error) {
  switch (error) {
    case None: return "No error occurred.\n";
    case InvalidFunction: return "The request is not valid here.\n";
    case FileNotFound: return "The file was not found.\n";
    case PathNotFound: return "The folder was not found.\n";
    case TooManyOpenFiles: return "Too many files are open.\n";
    case AccessDenied: return "Access is denied.\n";
    case InvalidHandle: return "The file or object is not open.\n";
    case NotEnoughMemory:
    case OutOfMemory: return "There is not enough memory.\n";
    case InvalidData: return "The data is not valid.\n";
    case NotSameDevice: return "The file cannot be moved to another disk.\n";
    case NoMoreFiles: return "There are no more files.\n";
    case WriteProtect: return "The disk is read-only.\n";
    case GeneralFailure: return "The system could not carry out the request.\n";
    case SharingViolation: return "The file is in use.\n";
    case EndOfFile: return "The end of the file was reached.\n";
    case NotSupported: return "The request is not supported.\n";
    case FileExists:
    case AlreadyExists: return "A file or folder of that name exists already.\n";
    case InvalidParameter: return "An argument is not valid.\n";
    case BrokenPipe: return "The other end of the pipe was closed.\n";
    case DiskFull: return "There is not enough space on the disk.\n";
    case InsufficientBuffer: return "The buffer is too small.\n";
    case InvalidName: return "The name is not valid.\n";
    case ModuleNotFound: return "The module was not found.\n";
    case FolderNotEmpty: return "The folder is not empty.\n";
    case BadPathName: return "The path is not valid.\n";
    case NameTooLong: return "The name is too long.\n";
    case BadFileType: return "The item is not a regular file.\n";
    case FileTooLarge: return "The file is too large.\n";
    case MessageNotFound: return "There is no text for the message.\n";
    case ArithmeticOverflow: return "A number is too large.\n";
    case DeviceError: return "The device reported an input or output error.\n";
    case NoAssociation: return "No application opens this kind of file.\n";
    case NotFound: return "The item was not found.\n";
    case TargetChanged:
      return "The file to be replaced was moved or became a link while the new one was written.\n";
    case Cancelled: return "The operation was canceled by the user.\n";
    case ResourceLanguageNotFound: return "The text is not available in that language.\n";
    case TooManyLinks: return "The path has too many symbolic links.\n";
  }
  return {};
}

std::string_view TextOf(uint32_t id) {
  switch (MakeResult(id)) {
    case E_NOTIMPL: return "Not implemented\n";
    case E_NOINTERFACE: return "The object does not have the interface\n";
    case E_POINTER: return "Invalid pointer\n";
    case E_ABORT: return "The operation was aborted\n";
    case E_FAIL: return "The operation failed\n";
    case E_UNEXPECTED: return "Unexpected failure\n";
    default: return TextOfError(SystemError{IsSystemError(MakeResult(id)) ? id & 0xFFFF : id});
  }
}

}  // namespace

SystemError ErrorFromErrno(int number) {
  switch (number) {
    case 0: return None;
    case ENOENT: return FileNotFound;
    case ENOTDIR: return PathNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: return AccessDenied;
    case EBADF: return InvalidHandle;
    case ENOMEM: return NotEnoughMemory;
    case EXDEV: return NotSameDevice;
    case EROFS: return WriteProtect;
    case EBUSY:
    case ETXTBSY: return SharingViolation;
    case ENOSYS:
    case ENOTSUP: return NotSupported;
    case EEXIST: return FileExists;
    case EINVAL: return InvalidParameter;
    case EPIPE: return BrokenPipe;
    case ENOSPC:
    case EDQUOT: return DiskFull;
    case EILSEQ: return InvalidName;
    case ENOTEMPTY: return FolderNotEmpty;
    case ENAMETOOLONG: return NameTooLong;
    case EFBIG: return FileTooLarge;
    case EOVERFLOW: return ArithmeticOverflow;
    case EIO: return DeviceError;
    case ECANCELED: return Cancelled;
    case ELOOP: return TooManyLinks;
    default: return GeneralFailure;
  }
}

HRESULT LastErrorResult() { return ToResult(errno ? ErrorFromErrno(errno) : GeneralFailure); }

SystemError FindSystemMessage(uint32_t id, std::string_view module, uint32_t language,
                              std::string_view& text) {
  text = {};
  // No library of this platform carries a message table.
  if (!module.empty()) return ModuleNotFound;
  const uint32_t primary = language & kPrimaryLanguageMask;
  if (primary != 0 && primary != kEnglish) return ResourceLanguageNotFound;
  text = TextOf(id);
  return text.empty() ? MessageNotFound : None;
}

}  // namespace foliant::platform
