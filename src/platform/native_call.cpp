#include "platform/native_call.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>

#include "platform/loaded_module.h"

namespace foliant {
namespace {

// Both conventions fill the integer and the floating-point registers apart from each other, and put
// what is left on the stack in order, eight bytes each; the caller clears the stack. So a call that
// fills every register and then the stack suits any function.
#if defined(__x86_64__)
constexpr size_t kIntegerRegisters = 6;
#elif defined(__aarch64__)
constexpr size_t kIntegerRegisters = 8;
#else
#error "The calling convention of this processor is not known."
#endif
constexpr size_t kFloatRegisters = 8;
constexpr size_t kStackSlots = 32;

template <typename T, size_t Size>
struct Places {
  std::array<T, Size> values{};
  size_t used = 0;

  bool Take(uint64_t bits) {
    if (used == Size) return false;
    values[used++] = std::bit_cast<T>(bits);
    return true;
  }
};

template <typename... Arguments>
#ifdef __clang__
[[clang::no_sanitize("function")]]
#endif
uint64_t
CallAs(void* function, Arguments... arguments) {
  return reinterpret_cast<uint64_t (*)(Arguments...)>(function)(arguments...);
}

/// Lets the kernel do the reading, since it answers a bad address with an error, not a signal.
template <typename T>
bool TryRead(const void* address, T& value) {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return false;
  const bool copied = syscall(SYS_write, ends[1], address, sizeof value) == sizeof value &&
                      read(ends[0], &value, sizeof value) == sizeof value;
  close(ends[0]);
  close(ends[1]);
  return copied;
}

bool IsCode(const void* address) {
  return address && platform::LoadedModule::Holding(address).Holds(address, PF_X);
}

}  // namespace

std::optional<uint64_t> CallWithArgBlock(std::span<const ArgSlot> block, void* function) {
  Places<uint64_t, kIntegerRegisters> integers;
  Places<double, kFloatRegisters> floats;
  Places<uint64_t, kStackSlots> stack;
  for (const ArgSlot& slot : block) {
    const bool inRegister = slot.floating ? floats.Take(slot.bits) : integers.Take(slot.bits);
    if (!inRegister && !stack.Take(slot.bits)) return std::nullopt;
  }
  return std::apply([function](auto... arguments) { return CallAs(function, arguments...); },
                    std::tuple_cat(integers.values, floats.values, stack.values));
}

bool IsComObjectPointer(const void* pointer) {
  const void* table = nullptr;
  std::array<const void*, 3> functions{};
  return TryRead(pointer, table) && TryRead(table, functions) &&
         std::ranges::all_of(functions, IsCode);
}

}  // namespace foliant
