#pragma once

#include "job/page.h"
#include "writers/docx/docx_document.h"

namespace foliant {

/// Analyses a page and writes it into the body. Its last paragraph stays open for the next page.
HRESULT WriteDocxPage(DocxDocument& document, Page source);

}  // namespace foliant
