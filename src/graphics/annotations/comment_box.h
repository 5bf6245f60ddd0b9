#pragma once

// The author, date and text of a note in a framed box: where its pop-up window stands, or else at
// the right edge of the page. An annotation that is no note, or says nothing, gets no box.

#include "host/annotation.h"
#include "job/page.h"

namespace foliant {

/// On the page; the caller has a run open.
void WriteDocxCommentBox(Page& page, IAnnot& annot);

/// Beside the slide, unless the window stands on it.
void WritePptxCommentBox(Page& page, IAnnot& annot);

}  // namespace foliant
