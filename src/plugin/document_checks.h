#pragma once

#include "host/document.h"

namespace foliant {

/// Whether the document lets its content be copied and exported.
bool MayConvert(IDocument& document);

/// Such a document can only be converted as a whole.
bool HasXfaForm(IDocument& document);

}  // namespace foliant
