#pragma once

// The objects that hang from an annotation. Each holds a copy of what it tells.

#include "host/annotation.h"
#include "platform/com_ptr.h"
#include "standalone/annotations/annotation_record.h"

namespace foliant::standalone {

ComPtr<IAnnotData> MakeAnnotData(AnnotationRecord record);
/// For data that came from MakeAnnotData.
const AnnotationRecord& RecordOf(IAnnotData& data);

/// Null when there are no actions.
ComPtr<IActionList> MakeActionList(const std::vector<ActionRecord>& actions);

}  // namespace foliant::standalone
