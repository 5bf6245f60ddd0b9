#pragma once

// A clipboard that the modules of the process share. The desktop's own is not touched.

#include <optional>
#include <string>

namespace foliant::platform {

/// No text empties the clipboard.
void SetClipboardText(std::optional<std::u16string> text);
std::optional<std::u16string> GetClipboardText();

}  // namespace foliant::platform
