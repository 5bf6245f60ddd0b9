#pragma once

// The text that stands at a page's foot, apart from its body.

#include "analysis/page_state.h"

namespace foliant {

/// The blocks of a document's page that stand in the strip above its lower edge, below all the
/// rest of its text, each no higher than a few lines: a page number, a footer line, the date of a
/// form. The flow must neither push them onto a page of their own nor be pushed by them, so they
/// are written at their place. None when the page has no other text, or when other text reaches
/// into the strip beside them. Where a wide bottom margin sets a footer higher, the strip reaches
/// further up for a block that stands clear below all the other text.
Vector<TextBlock*> FindFootBlocks(const PageState& page);

}  // namespace foliant
