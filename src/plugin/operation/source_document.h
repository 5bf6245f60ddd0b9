#pragma once

#include "host/application.h"
#include "host/operation.h"
#include "job/job.h"

namespace foliant {

/// The document that the user knows, after which the output is named and placed.
struct SourceDocument {
  ComPtr<IDocument> opened;
  /// Null when the editor does not take the document.
  ComPtr<IRegisteredDocument> registered;
};

/// Has the host open the operation's "Input", checks that it may be converted, and gives the job
/// its document. For an area that is a new document, which the job then converts as a whole.
HRESULT OpenSourceDocument(IOperation& operation, Job& job, SourceDocument& source);

}  // namespace foliant
