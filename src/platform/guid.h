#pragma once

#include <string>

#include "platform/com.h"

namespace foliant::platform {

/// A version 4 GUID from the system's random source.
HRESULT CreateGuid(GUID& guid);

/// The braced form in upper case, such as "{3077CBDA-34BB-4DBE-BE4D-4DA035CB49BA}".
std::u16string GuidText(const GUID& guid);

}  // namespace foliant::platform
