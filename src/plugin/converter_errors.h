#pragma once

#include "utility/errors/error_code.h"

namespace foliant {

/// The subsystem "Converters", which is registered for as long as the module is loaded.
inline constexpr uint32_t kConverterErrorSubsystem = 35;

inline constexpr HRESULT kErrorNoPermission =
    ErrorCode::Make(ErrorSeverity::Error, kConverterErrorSubsystem, 0x1001);
inline constexpr HRESULT kErrorXfaNotSupported =
    ErrorCode::Make(ErrorSeverity::Error, kConverterErrorSubsystem, 0x1002);

/// Whether the user has cancelled, in a dialog or through the progress object.
bool IsCancellation(HRESULT result);

/// A failure of `step` as `code`. A lack of memory and a cancellation keep their own codes.
HRESULT FailAs(HRESULT code, HRESULT step);

}  // namespace foliant
