#pragma once

#include "analysis/box_index.h"
#include "analysis/page_state.h"

namespace foliant {

/// Appends the lines of the block's host block, wherever they lie.
HRESULT GetBlockLines(IPageText& text, const TextBlock& block, Vector<HostLineInfo>& lines);

/// Shows `visit` each line of the blocks of the page's own text that touch a box of `index`,
/// with the positions of those boxes. False when the host could not tell the lines.
bool VisitLinesNear(const PageState& page, const BoxIndex& index,
                    FunctionRef<void(const HostLineInfo&, const Vector<uint32_t>&)> visit);

}  // namespace foliant
