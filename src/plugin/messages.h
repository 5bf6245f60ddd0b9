#pragma once

// Message boxes, all under the caption of a conversion.

#include "host/application.h"

namespace foliant {

/// Shows the localized text of `key`.
void ShowMessage(Atom key, MessageStyle style, WindowHandle owner);

void ShowConversionError(HRESULT error, WindowHandle owner);

/// Leaves `target` as it is when it fails.
HRESULT AppendBstr(Bstr& target, std::u16string_view text);

}  // namespace foliant
