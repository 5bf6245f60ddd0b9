#pragma once

#include <string_view>

#include "platform/com_ptr.h"
#include "platform/stream.h"

namespace foliant {

/// A copy of one of the module's resources for the host to read. Null when there is no such
/// resource, or no memory.
ComPtr<IStream> LoadResourceStream(uint16_t id, std::string_view type);

}  // namespace foliant
