#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Appends the lines of the block's host block, wherever they lie.
HRESULT GetBlockLines(IPageText& text, const TextBlock& block, Vector<HostLineInfo>& lines);

}  // namespace foliant
