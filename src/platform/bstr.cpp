/*
 * Allocates texts with their byte count in front. Callers hold a pointer to the text, not to the
 * block, so freeing and measuring step back over the count.
 */
#include "platform/bstr.h"

#include <algorithm>
#include <cstdlib>

namespace foliant {
namespace {

/// The byte count before the text is 32 bits wide and takes the room of two units.
constexpr uint32_t kPrefixUnits = 2;
constexpr uint32_t kMaxLength = UINT32_MAX / sizeof(char16_t);

}  // namespace

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
  if (length > kMaxLength) return nullptr;
  // calloc supplies the terminator, and the zeros for a null `text`. Three units take a block of 2
  // + 3 + 1, with a byte count of 6.
  void* block = std::calloc(size_t{kPrefixUnits} + length + 1, sizeof(char16_t));
  if (!block) return nullptr;
  *static_cast<uint32_t*>(block) = length * sizeof(char16_t);
  BSTR copy = static_cast<char16_t*>(block) + kPrefixUnits;
  if (text) std::copy_n(text, length, copy);
  return copy;
}

void SysFreeString(BSTR text) {
  if (text) std::free(text - kPrefixUnits);
}

uint32_t SysStringLen(const char16_t* text) {
  return text ? *reinterpret_cast<const uint32_t*>(text - kPrefixUnits) / sizeof(char16_t) : 0;
}

Bstr::Bstr(std::u16string_view text) {
  // Tested before the cast, which would cut a longer size down to a wrong one.
  if (text.size() <= kMaxLength) {
    text_ = SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
  }
  if (!text_) throw std::bad_alloc();
}

}  // namespace foliant
