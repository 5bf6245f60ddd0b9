#pragma once

#include "host/document.h"
#include "job/progress.h"

namespace foliant {

/// Covers each page with a redaction and has the host apply them. No conversion does this.
HRESULT RedactAllPages(IDocument* document, const Progress& progress);

}  // namespace foliant
