#pragma once

// The document properties. Each function gives its part, which it writes unless it is there.

#include "job/job.h"

namespace foliant {

/// A presentation gets a title, the other formats the time of the conversion.
Part* WriteCoreProperties(Job& job);

Part* WriteDocxAppProperties(Job& job);
Part* WritePptxAppProperties(Job& job);
Part* WriteXlsxAppProperties(Job& job);

/// There are none, but a document has the part.
Part* WriteCustomProperties(Job& job);

}  // namespace foliant
