#pragma once

#include <vector>

#include "host/document.h"
#include "host/quad_list.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

ComPtr<IQuadList> MakeQuadList(std::vector<Quad> quads = {});

ComPtr<IClipRegion> MakeClipRegion();
/// For a region that came from MakeClipRegion.
const std::vector<Quad>& QuadsOf(IClipRegion& region);

}  // namespace foliant::standalone
