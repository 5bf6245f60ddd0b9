/*
 * Tells the output formats apart; PageUnits::For shrinks and clamps pages for Docx alone.
 */
#pragma once

#include <cstdint>

namespace foliant {

enum class OutputKind : int32_t { Docx = 1, Pptx = 2, Xlsx = 3 };

}  // namespace foliant
