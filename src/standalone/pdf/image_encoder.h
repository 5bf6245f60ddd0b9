#pragma once

#include "platform/stream.h"
#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// Writes the pixels of an image item as a PNG, with its mask as alpha. A huge image is reduced,
/// and one that cannot be decoded becomes a transparent pixel.
HRESULT EncodeImage(const Item& item, IStream& png);

}  // namespace foliant::standalone
