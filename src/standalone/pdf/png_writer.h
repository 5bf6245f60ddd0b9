#pragma once

#include "platform/stream.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// Writes a grey or RGB pixmap as a PNG, for speed more than for size. `mask`, of one channel,
/// becomes the alpha; where the two differ in size, the smaller is stretched. Throws WorkCancelled.
HRESULT WritePng(const fz_pixmap& colors, const fz_pixmap* mask, IStream& png);

}  // namespace foliant::standalone
