#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Removes the regions whose text mostly does not stand upright on the shown page. A table in the
/// flow stands upright; such a drawing keeps its rulings as shapes and its text in turned boxes,
/// each where the page shows it.
void DropRegionsOfTurnedText(PageState& page);

}  // namespace foliant
