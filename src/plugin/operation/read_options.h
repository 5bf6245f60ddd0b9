#pragma once

#include <string_view>

#include "host/host_values.h"
#include "job/options.h"
#include "job/selection.h"
#include "plugin/output_format.h"

namespace foliant {

/// Replaces an operation's `options` by those that the host stores for the format, if it has any.
HRESULT CopyStoredOptions(const OutputFormat& format, const HostValuePtr& options);

/// The options of a run: those of the format, within their ranges, and what the selection demands.
ConvertOptions ReadConvertOptions(const HostValuePtr& options, OutputKind kind, SelectionMode mode);

/// Whether `text` is one character that can stand between the digits of a number.
bool IsNumberSeparator(std::u16string_view text);

}  // namespace foliant
