#pragma once

#include <optional>
#include <span>

#include "platform/native_call.h"
#include "platform/type_info.h"
#include "utility/dispatch/type_info_holder.h"

namespace foliant {

/// The arguments of one late-bound call, and the converted values that they point into.
class InvokeContext {
 public:
  explicit InvokeContext(TypeInfoHolder& holder) : holder_(holder) {}

  void AddPointer(const void* pointer);
  /// False when `source`, which must outlive the call, cannot be coerced to the parameter's type.
  bool AddArgument(const VARIANT& source, const ELEMDESC& parameter);

  std::span<const ArgSlot> Block() const { return block_; }

 private:
  std::optional<ArgSlot> CoerceArgument(const VARIANT& source, const ELEMDESC& parameter);

  TypeInfoHolder& holder_;
  Vector<Variant> temporaries_;
  Vector<ArgSlot> block_;
};

}  // namespace foliant
