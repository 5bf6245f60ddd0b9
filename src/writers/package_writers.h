#pragma once

// Each writes the job's pages, and all else that its format needs, into the job's open package.

#include "job/job.h"

namespace foliant {

HRESULT WriteDocxPackage(Job& job);
HRESULT WritePptxPackage(Job& job);
HRESULT WriteXlsxPackage(Job& job);

}  // namespace foliant
