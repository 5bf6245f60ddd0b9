#pragma once

#include "host/interface.h"
#include "job/selection.h"

namespace foliant {

/// Copies what the host's selection covers into the empty `selection`. No object means the whole
/// document; an empty selection, or an object that is none, leaves the mode Invalid.
HRESULT ReadSelection(IUnknown* object, Selection& selection);

}  // namespace foliant
