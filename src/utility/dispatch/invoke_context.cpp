#include "utility/dispatch/invoke_context.h"

#include <cstring>

namespace foliant {
namespace {

ArgSlot PointerSlot(const void* pointer) { return {reinterpret_cast<uintptr_t>(pointer)}; }

ArgSlot SignedSlot(int64_t number) { return {static_cast<uint64_t>(number)}; }

std::optional<ArgSlot> DataSlot(const VARIANT& value) {
  // A callee may rely on a short integer being extended by its sign.
  if (value.type == VT_I1) return SignedSlot(value.int8);
  if (value.type == VT_I2 || value.type == VT_BOOL) return SignedSlot(value.int16);

  const size_t size = VariantDataSize(value.type);
  if (size == 0) return std::nullopt;
  ArgSlot slot{.floating = value.type == VT_R4 || value.type == VT_R8 || value.type == VT_DATE};
  std::memcpy(&slot.bits, value.data.data(), size);
  return slot;
}

bool MeansNoObject(const VARIANT& source, VARTYPE target) {
  return (target == VT_DISPATCH || target == VT_UNKNOWN) &&
         (source.type == VT_EMPTY || source.type == VT_NULL);
}

/// Whether the pointer in `source` can stand for wide text as it is. Some callers wrap a text in a
/// VT_UNKNOWN for want of a better type.
bool PassesAsText(const VARIANT& source, VARTYPE target, Direction direction) {
  if (target == VT_LPWSTR) {
    return source.type == VT_BSTR ||
           (source.type == VT_UNKNOWN && !IsComObjectPointer(source.unknown));
  }
  return direction == Direction::In && target == (VT_BYREF | VT_LPWSTR) &&
         source.type == (VT_BYREF | VT_BSTR);
}

}  // namespace

void InvokeContext::AddPointer(const void* pointer) { block_.push_back(PointerSlot(pointer)); }

bool InvokeContext::AddArgument(const VARIANT& source, const ELEMDESC& parameter) {
  const auto slot = CoerceArgument(source, parameter);
  if (slot) block_.push_back(*slot);
  return slot.has_value();
}

std::optional<ArgSlot> InvokeContext::CoerceArgument(const VARIANT& source,
                                                     const ELEMDESC& parameter) {
  const ResolvedType resolved = holder_.ResolveTypeDesc(parameter.type);
  if (resolved.type == VT_EMPTY || resolved.level > 1) return std::nullopt;
  const auto target = static_cast<VARTYPE>(resolved.type | (resolved.level == 1 ? VT_BYREF : 0));

  if (target == VT_VARIANT) return PointerSlot(&source);
  if (source.type == target) return DataSlot(source);
  if (MeansNoObject(source, target)) return PointerSlot(nullptr);
  if (PassesAsText(source, target, parameter.direction)) return DataSlot(source);

  Variant& converted = temporaries_.emplace_back();
  if (Failed(VariantChangeType(*converted.Put(), source, target))) return std::nullopt;
  return DataSlot(converted.Get());
}

}  // namespace foliant
