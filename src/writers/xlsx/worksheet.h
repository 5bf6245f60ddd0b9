#pragma once

#include "analysis/page_state.h"
#include "writers/xlsx/cell_styles.h"

namespace foliant {

/// What stands before and after the content of a worksheet. Only one sheet may be `selected`:
/// Excel makes every edit in all selected sheets.
void WriteSheetHead(PartWriter& part, bool selected);
void WriteSheetTail(PartWriter& part);

/// Analyses the page, and writes its columns, rows and merged ranges into the current part.
HRESULT WriteSheetContent(PageState& page, CellStyles& styles);

}  // namespace foliant
