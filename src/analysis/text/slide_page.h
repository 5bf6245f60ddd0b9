#pragma once

// Pages that are slides: boxes placed freely, not a flow of body text.

#include "analysis/page_state.h"

namespace foliant {

/// Whether a document's page is a slide: wider than high, with its text in a few separate blocks
/// and hardly a line of it as small as body text, a table or a form would set it. Such a page's
/// text is written at its places and held there, so that text which comes out larger cannot push
/// the page on to the next; nor are its shapes read as tables, as the bands and panels that a
/// slide's design draws under its text would be.
HRESULT IsSlidePage(const PageState& page, bool& isSlide);

}  // namespace foliant
