#pragma once

#include <cstdint>

#include "platform/result.h"
#include "platform/system_error.h"

namespace foliant {

enum class ErrorSeverity : uint32_t { Success, Warning, Error, Failure };

/// The ids of the built-in subsystems.
namespace error_subsystem {
inline constexpr uint32_t kCommon = 0;
inline constexpr uint32_t kMemory = 1;
inline constexpr uint32_t kIo = 2;
inline constexpr uint32_t kFrameBuffer = 13;
inline constexpr uint32_t kOperatingSystem = 511;
}  // namespace error_subsystem

/// The fields of a result code: severity in bits 31-30, bit 25 for a registered subsystem, the
/// subsystem in bits 24-16 and the message number in bits 15-0.
class ErrorCode {
 public:
  constexpr ErrorCode(HRESULT result) : bits_(static_cast<uint32_t>(result)) {}

  static constexpr HRESULT Make(ErrorSeverity severity, uint32_t subsystem, uint32_t message) {
    return MakeResult(static_cast<uint32_t>(severity) << 30 | kRegisteredBit |
                      (subsystem & kSubsystemMask) << 16 | (message & kMessageMask));
  }

  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool IsFailure() const { return Failed(MakeResult(bits_)); }
  constexpr ErrorSeverity Severity() const { return ErrorSeverity{bits_ >> 30}; }
  constexpr bool IsRegistered() const { return (bits_ & kRegisteredBit) != 0; }
  constexpr uint32_t Subsystem() const { return bits_ >> 16 & kSubsystemMask; }
  constexpr uint32_t Message() const { return bits_ & kMessageMask; }

 private:
  static constexpr uint32_t kRegisteredBit = 1U << 25;
  static constexpr uint32_t kSubsystemMask = 0x1FF;
  static constexpr uint32_t kMessageMask = 0xFFFF;

  uint32_t bits_;
};

/// 0x83FF0000 plus the error number. Zero, and what is a failure code already, stay as they are.
constexpr HRESULT FromSystemError(platform::SystemError error) {
  const auto number = static_cast<uint32_t>(error);
  if (MakeResult(number) <= 0) return MakeResult(number);
  return ErrorCode::Make(ErrorSeverity::Error, error_subsystem::kOperatingSystem, number);
}

/// The result of a platform call as the library reports it: 0x8007xxxx becomes 0x83FFxxxx.
constexpr HRESULT FromSystemResult(HRESULT result) {
  if (!platform::IsSystemError(result)) return result;
  return FromSystemError(platform::SystemError{ErrorCode(result).Message()});
}

}  // namespace foliant
