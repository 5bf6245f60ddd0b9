#pragma once

#include "platform/com.h"
#include "utility/memory/containers.h"

namespace foliant {

enum class IdForm {
  Hexadecimal,  ///< Lower case, without braces; the last 16 digits are one group.
  Base64,       ///< 22 letters, digits, '_' and '#'.
  Base85,       ///< Five characters for each four bytes, or 'z' when these are zero.
};

U16String FormatUniqueId(const GUID& guid, IdForm form);

// Both are empty when the system gives no random bytes.

U16String NewUniqueId(IdForm form);
/// IdForm::Hexadecimal in upper case and in braces.
U16String NewGuidText();

}  // namespace foliant
