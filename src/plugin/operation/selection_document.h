#pragma once

#include "job/job.h"

namespace foliant {

/// Has the host make a document of the job's selected pages, each cut down to its selected areas.
HRESULT BuildSelectionDocument(IDocument& source, const Job& job, ComPtr<IDocument>& result);

}  // namespace foliant
