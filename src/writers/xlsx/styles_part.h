#pragma once

#include "package/package.h"
#include "writers/xlsx/cell_styles.h"

namespace foliant {

/// After the last sheet, when all styles are known.
Part* WriteXlsxStyles(Package& package, const CellStyles& styles);

}  // namespace foliant
