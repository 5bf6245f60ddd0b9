#include "plugin/converter_errors.h"

#include "host/operation.h"
#include "utility/errors/error_registry.h"

namespace foliant {
namespace {

constexpr ErrorMessageEntry kMessages[] = {
    {ErrorCode(kErrorNoPermission).Message(), "No permissions for this operation."},
    {ErrorCode(kErrorXfaNotSupported).Message(),
     "File containing XFA data are not supported by this operation."},
};

const ErrorSubsystemRegistration kRegistration(kConverterErrorSubsystem, kMessages, "Converters");

}  // namespace

bool IsCancellation(HRESULT result) {
  constexpr ErrorCode kCancelled(kUserCancelled);
  const ErrorCode code(result);
  return code.IsFailure() && code.Message() == kCancelled.Message() &&
         (code.IsRegistered() || code.Subsystem() == kCancelled.Subsystem());
}

HRESULT FailAs(HRESULT code, HRESULT step) {
  return Succeeded(step) || step == E_OUTOFMEMORY || IsCancellation(step) ? step : code;
}

}  // namespace foliant
