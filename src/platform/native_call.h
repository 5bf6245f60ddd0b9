#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace foliant {

/// One argument as it sits in a register: an integer extended by its sign, a pointer, or the bits
/// of a float or a double.
struct ArgSlot {
  uint64_t bits = 0;
  bool floating = false;
};

/// Calls a function whose signature is only known at run time, and gives its integer result. Does
/// not call when more than 32 of the arguments would go on the stack.
std::optional<uint64_t> CallWithArgBlock(std::span<const ArgSlot> block, void* function);

/// Whether `pointer` leads to a table that begins with three functions of loaded modules. Safe for
/// any address.
bool IsComObjectPointer(const void* pointer);

}  // namespace foliant
