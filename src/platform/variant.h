#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/bstr.h"
#include "platform/com.h"

namespace foliant {

/// One of the VT_ values, perhaps with VT_ARRAY or VT_BYREF.
using VARTYPE = uint16_t;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_CY = 6;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_DECIMAL = 14;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_UI4 = 19;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_UI8 = 21;
inline constexpr VARTYPE VT_INT = 22;
inline constexpr VARTYPE VT_UINT = 23;
inline constexpr VARTYPE VT_VOID = 24;
inline constexpr VARTYPE VT_PTR = 26;
inline constexpr VARTYPE VT_USERDEFINED = 29;
inline constexpr VARTYPE VT_LPWSTR = 31;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;

using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeResult(0x80020005);
inline constexpr HRESULT DISP_E_BADVARTYPE = MakeResult(0x80020008);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeResult(0x8002000A);

/// A value with its type, as it crosses an interface. It frees nothing by itself: see Variant.
struct VARIANT {
  VARTYPE type = VT_EMPTY;
  union {
    std::array<std::byte, 16> data{};
    int8_t int8;
    uint8_t uint8;
    int16_t int16;
    uint16_t uint16;
    int32_t int32;  ///< VT_I4, VT_INT and VT_ERROR.
    uint32_t uint32;
    int64_t int64;  ///< VT_I8, and VT_CY in ten-thousandths.
    uint64_t uint64;
    float real32;
    double real64;  ///< VT_R8, and VT_DATE in days since 30 December 1899.
    VARIANT_BOOL boolean;
    BSTR bstr;
    const char16_t* text;  ///< VT_LPWSTR: borrowed.
    IUnknown* unknown;     ///< VT_UNKNOWN and VT_DISPATCH.
    void* reference;       ///< Any type with VT_BYREF: borrowed.
  };
};
static_assert(sizeof(VARIANT) == 24 && offsetof(VARIANT, data) == 8);

/// The bytes of `data` that a type uses; 0 for one that cannot be passed as a single argument.
size_t VariantDataSize(VARTYPE type);

/// Frees the BSTR or releases the object that `value` holds, and leaves it empty.
void VariantClear(VARIANT& value);
/// Clears `target` and gives it a value of its own.
HRESULT VariantCopy(VARIANT& target, const VARIANT& source);
/// As VariantCopy, converting between numbers, truth values and BSTRs and between the two kinds of
/// object. A reference is followed, and an empty value reads as zero or the empty text.
HRESULT VariantChangeType(VARIANT& target, const VARIANT& source, VARTYPE type);

/// The text of a VT_BSTR or VT_LPWSTR; empty for any other type.
std::u16string_view VariantText(const VARIANT& value);

/// Owns a VARIANT.
class Variant {
 public:
  Variant() = default;
  Variant(Variant&& other) noexcept : value_(other.Detach()) {}
  ~Variant() { VariantClear(value_); }

  Variant& operator=(Variant other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }

  static Variant FromBool(bool value);
  static Variant FromInt(int32_t value);
  static Variant FromDouble(double value);
  /// A VT_BSTR with a copy of `text`. Throws std::bad_alloc.
  static Variant FromText(std::u16string_view text);
  /// A VT_LPWSTR that points to `text`, which must outlive it.
  static Variant BorrowingText(const char16_t* text);
  /// A VT_UNKNOWN with a reference of its own.
  static Variant FromObject(IUnknown* object);

  const VARIANT& Get() const { return value_; }
  const VARIANT* operator->() const { return &value_; }

  /// Hands the value to the caller.
  [[nodiscard]] VARIANT Detach() { return std::exchange(value_, VARIANT{}); }

  /// An out-parameter; what was held is freed first.
  VARIANT* Put() {
    VariantClear(value_);
    return &value_;
  }

 private:
  explicit Variant(VARTYPE type) { value_.type = type; }

  VARIANT value_;
};

}  // namespace foliant
