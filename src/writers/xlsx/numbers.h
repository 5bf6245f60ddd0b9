#pragma once

#include <optional>

#include "utility/memory/containers.h"

namespace foliant {

/// The value of a cell whose text is one number, such as "-1234.5" for " -1,234.5 ". Nothing for
/// any other text, and for a number so long that a sheet might round it. `thousandsSeparator` is 0
/// when there is none; a blank never counts as one.
std::optional<String> NormalizeXlsxNumber(std::u16string_view text, char16_t decimalSymbol,
                                          char16_t thousandsSeparator);

}  // namespace foliant
