#pragma once

#include "host/dialog.h"
#include "utility/memory/containers.h"

namespace foliant {

/// Shows a message on the thread of the host's user interface, from any thread, and gives the
/// user's answer; 0 when it was not shown. `text`, if given, receives what the user typed.
int32_t RunHostMessage(const MessageDescription& description, uintptr_t first, uintptr_t second,
                       U16String* text);

}  // namespace foliant
