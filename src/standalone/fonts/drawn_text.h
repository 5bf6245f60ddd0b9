#pragma once

// The text that the pages of a document draw, read without the rest of what they paint.

#include <functional>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// Hands `take` each text that the pages draw, in painting order, and calls `pageDone` after each
/// page. A page that cannot be read, or whose text `take` cannot take in, hands over what it could.
void ReadDrawnText(pdf_document* document, const std::function<void(const fz_text&)>& take,
                   const std::function<void()>& pageDone = {});

}  // namespace foliant::standalone
