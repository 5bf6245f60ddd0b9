#pragma once

#include "host/operation.h"
#include "plugin/output_format.h"

namespace foliant {

/// Converts the operation's "Input" as its "Options" say, and puts the file into its "Output".
/// A `silent` run shows neither progress nor dialogs.
HRESULT RunConversion(IOperation& operation, const OutputFormat& format, bool silent);

}  // namespace foliant
