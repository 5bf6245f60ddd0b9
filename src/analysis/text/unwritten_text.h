#pragma once

#include "analysis/page_state.h"

namespace foliant {

/// Remembers a page's upright text, so that what no column, cell or text box has taken can be found
/// when the page ends.
class UnwrittenText {
 public:
  /// Before the flow blocks are moved or cut.
  explicit UnwrittenText(const PageState& page);

  /// Adds a block for each stretch of lines with visible characters that have not been written.
  HRESULT Collect(PageState& page, BlockList& found) const;

 private:
  Vector<TextBlock> blocks_;
};

}  // namespace foliant
