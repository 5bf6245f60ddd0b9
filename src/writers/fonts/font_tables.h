#pragma once

// Reads the tables of a TrueType or OpenType program, which may be damaged in any way.

#include <string_view>

#include "platform/result.h"
#include "utility/memory/containers.h"

namespace foliant {

struct FontTable {
  std::string_view tag;
  size_t offset = 0;  ///< From the start of the program.
};

/// The tables in the order of the directory. Fails unless there is one at least, and the directory
/// and all tables lie within the program.
HRESULT ReadTableDirectory(std::string_view program, Vector<FontTable>& tables);

/// Whether `size` bytes from `offset` on lie within `bytes`.
constexpr bool Holds(std::string_view bytes, uint64_t offset, uint64_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}

/// The number at `offset`, which `bytes` must hold.
template <typename Number>
constexpr Number ReadBigEndian(std::string_view bytes, size_t offset) {
  Number value = 0;
  for (const char byte : bytes.substr(offset, sizeof(Number)))
    value = static_cast<Number>(value << 8 | static_cast<uint8_t>(byte));
  return value;
}

}  // namespace foliant
