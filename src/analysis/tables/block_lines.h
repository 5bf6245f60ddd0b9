#pragma once

#include "analysis/box_index.h"
#include "analysis/page_state.h"

namespace foliant {

/// The lines of the block's host block in the page's own text, wherever they lie. They are read
/// from the host once a page. Null when the host could not tell them.
const Vector<HostLineInfo>* BlockLines(PageState& page, const TextBlock& block);

/// Shows `visit` each line of the blocks of the page's own text that touch a box of `index`,
/// with the positions of those boxes. False when the host could not tell the lines.
bool VisitLinesNear(PageState& page, const BoxIndex& index,
                    FunctionRef<void(const HostLineInfo&, const Vector<uint32_t>&)> visit);

}  // namespace foliant
