#pragma once

#include <string_view>

#include "platform/result.h"
#include "utility/memory/containers.h"

namespace foliant {

/// Wraps a TrueType or OpenType program, unchanged, as an Embedded OpenType file. E_INVALIDARG when
/// its table directory is damaged. What its tables do not tell stays empty in the header.
HRESULT WriteEotFont(std::string_view program, String& eot);

}  // namespace foliant
