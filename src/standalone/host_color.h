#pragma once

#include "host/graphic_state.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

/// The colour of a text or of any other item. Throws std::bad_alloc.
ComPtr<IHostColor> MakeHostColor(ColorRef rgb, ColorKind kind = ColorKind::Solid);

}  // namespace foliant::standalone
