#pragma once

#include <cstdint>
#include <string_view>

#include "platform/result.h"

namespace foliant::platform {

/// The system's error numbers, as result codes carry them.
enum class SystemError : uint32_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  NotEnoughMemory = 8,
  InvalidData = 13,
  OutOfMemory = 14,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  WriteProtect = 19,
  GeneralFailure = 31,
  SharingViolation = 32,
  EndOfFile = 38,
  NotSupported = 50,
  FileExists = 80,
  InvalidParameter = 87,
  BrokenPipe = 109,
  DiskFull = 112,
  InsufficientBuffer = 122,
  InvalidName = 123,
  ModuleNotFound = 126,
  FolderNotEmpty = 145,
  BadPathName = 161,
  AlreadyExists = 183,
  NameTooLong = 206,
  BadFileType = 222,
  FileTooLarge = 223,
  MessageNotFound = 317,
  ArithmeticOverflow = 534,
  DeviceError = 1117,
  NoAssociation = 1155,
  NotFound = 1168,
  TargetChanged = 1175,
  Cancelled = 1223,
  ResourceLanguageNotFound = 1815,
  TooManyLinks = 1921,
};

inline constexpr uint32_t kSystemErrorResultBase = 0x80070000;

/// 0x8007xxxx, or S_OK for no error.
constexpr HRESULT ToResult(SystemError error) {
  const auto number = static_cast<uint32_t>(error);
  return number == 0 ? S_OK : MakeResult(kSystemErrorResultBase | (number & 0xFFFF));
}

/// Whether `result` is 0x8007xxxx.
constexpr bool IsSystemError(HRESULT result) {
  return (static_cast<uint32_t>(result) & 0xFFFF0000) == kSystemErrorResultBase;
}

SystemError ErrorFromErrno(int number);
/// The present `errno` as a result code; always a failure.
HRESULT LastErrorResult();

/// The text of an error number or a result code; it ends with a line break. With a `module`, the
/// text comes from that library's table, and only when the library is loaded. The texts are
/// English: for a `language` other than that or 0 the error is ResourceLanguageNotFound.
SystemError FindSystemMessage(uint32_t id, std::string_view module, uint32_t language,
                              std::string_view& text);

}  // namespace foliant::platform
