#pragma once

#include "graphics/annotations/annotation_pass.h"

namespace foliant {

/// The pass for highlights only records their areas, for the runs beneath. The other adds the
/// appearances to the page's placed blocks and writes comment boxes into the run that is open.
HRESULT WriteDocxAnnotations(PageState& page, AnnotationPass pass);

/// Records the areas of a highlight, unless it has no colour.
void AddHighlightQuads(PageState& page, IAnnotData& data);

}  // namespace foliant
