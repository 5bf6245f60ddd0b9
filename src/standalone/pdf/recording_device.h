#pragma once

#include <optional>

#include "standalone/pdf/recorder.h"

namespace foliant::standalone {

/// A device that reports to the recorder, which must outlive it. With `stencilColor`, that colour
/// replaces all others, as in a Type 3 glyph that has none of its own.
DeviceRef MakeRecordingDevice(Recorder& recorder, std::optional<ColorRef> stencilColor = {});

/// The engine switches a device off after one unbalanced call. This switches it on again.
void ReviveRecordingDevice(fz_device& device);

}  // namespace foliant::standalone
