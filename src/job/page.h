#pragma once

#include "job/job.h"
#include "job/page_units.h"
#include "utility/function_ref.h"

namespace foliant {

/// The page being written.
struct Page {
  Job& job;
  uint32_t index = 0;   ///< In the source document.
  bool isLast = false;  ///< Of the pages that are converted.

  ComPtr<IPage> curPage;
  /// Null for a page without content, which still becomes a page, a slide or a sheet.
  ComPtr<IContentObject> content;
  /// What is shown, normalised, in user space.
  RectF pageBox;
  /// From user space to the upright page.
  Matrix hostMatrix;
  PageUnits units;
  PageSelectionCursor selection;

  /// From user space to page space, the space of every block's box.
  Matrix ToPageSpace() const { return hostMatrix.Concat(units.pageMatrix); }
};

/// The indices of the pages that the job converts, ascending.
HRESULT GetPagesToConvert(Job& job, Vector<uint32_t>& indices);

/// The largest width and the largest height among the pages that the job converts.
HRESULT GetMaxPageSize(Job& job, PageSize& largest);

/// The page loop of all formats. It shows "Page n of m" and ends at the first failure, be it the
/// host's, that of `writePage` or of a write, or when the user cancels.
HRESULT ForEachPage(Job& job, FunctionRef<HRESULT(Page)> writePage);

}  // namespace foliant
