#pragma once

#include <span>

#include "platform/com.h"

namespace foliant {

/// How many bytes at the start of a font program a document hides.
inline constexpr size_t kObfuscatedSize = 32;

/// Makes a new key and hides the program's start with it, as ECMA-376 has it for embedded fonts.
HRESULT ObfuscateFont(std::span<char> program, GUID& key);

}  // namespace foliant
