#pragma once

// The text that the pages of a document draw, read without the rest of what they paint.

#include <functional>
#include <utility>
#include <vector>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {

/// Hands `take` each text that the pages draw, in painting order, and calls `pageDone` after each
/// page. A page that cannot be read, or whose text `take` cannot take in, hands over what it could.
void ReadDrawnText(pdf_document* document, const std::function<void(const fz_text&)>& take,
                   const std::function<void()>& pageDone = {});
/// As above, for the pages of `pages` alone, by their index and in their order.
void ReadDrawnText(pdf_document* document, const std::vector<int>& pages,
                   const std::function<void(const fz_text&)>& take,
                   const std::function<void()>& pageDone = {});

/// A font's dictionary, known by the number of its object, or where it is no object of its own, by
/// its place in memory, which the document keeps.
using FontObject = std::pair<int, const pdf_obj*>;
FontObject FontObjectOf(pdf_obj* dictionary);

/// The indexes of the pages whose contents may draw text in a font that `sought` picks by its
/// dictionary: the page's resources name one, or those of a form, a tiling pattern or a soft mask
/// that it paints do. A page whose resources cannot be read may.
std::vector<int> PagesDrawingFonts(pdf_document* document,
                                   const std::function<bool(pdf_obj*)>& sought);

}  // namespace foliant::standalone
