#pragma once

#include "analysis/page_state.h"
#include "host/annotation.h"

namespace foliant {

/// Adds the links that the host knows of to the page's regions, if links are wanted.
HRESULT CollectLinkRegions(PageState& page);

/// Adds a region for each link annotation of the page, if links are wanted.
void CollectPptxLinkRegions(PageState& page);

/// Adds a region for an annotation that links to a URI. Gives the link, or kNoLink for any other.
LinkIndex AddLinkRegionForAnnot(PageState& page, IAnnot& annot);

/// The first usable URI of the actions as the package will have it; empty when there is none.
U16String GetLinkUri(const Job& job, IActionList& actions);

}  // namespace foliant
