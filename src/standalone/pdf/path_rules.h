#pragma once

#include <vector>

#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// Appends the straight lines that a path item paints, mapped by `matrix`, cut to the part of them
/// that its clips leave. When the item paints just one, that rule gets `path`.
void AppendRules(const Item& item, std::span<const uint32_t> path, const Matrix& matrix,
                 std::vector<InputRule>& rules);

/// The upright rectangles, mapped by `matrix` and cut to the item's clips, that a path item fills
/// whole and that make up all of it; none when any part of it is of another shape.
std::vector<RectD> FilledRectangles(const Item& item, const Matrix& matrix);

}  // namespace foliant::standalone
