#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/com_ptr.h"
#include "platform/unicode.h"
#include "platform/variant.h"

namespace foliant {
namespace {

/// Holds every 64-bit integer exactly.
using Number = long double;
static_assert(std::numeric_limits<Number>::digits >= 64);

constexpr Number kCurrencyScale = 10000;

/// A borrowed copy of what a reference points to, or of the value itself.
VARIANT Dereferenced(const VARIANT& value) {
  if ((value.type & VT_BYREF) == 0 || !value.reference) return value;
  VARIANT plain;
  plain.type = static_cast<VARTYPE>(value.type ^ VT_BYREF);
  if (plain.type == VT_VARIANT) return *static_cast<const VARIANT*>(value.reference);
  const size_t size = VariantDataSize(plain.type);
  if (size == 0) return value;
  std::memcpy(plain.data.data(), value.reference, size);
  return plain;
}

bool IsBlank(const VARIANT& value) { return value.type == VT_EMPTY || value.type == VT_NULL; }

std::optional<Number> ParseNumber(std::u16string_view wide) {
  const std::string text = platform::ToUtf8(wide);
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  const char* end = text.data() + text.find_last_not_of(' ') + 1;
  Number number = 0;
  const auto parsed = std::from_chars(text.data() + start, end, number);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return number;
}

std::optional<Number> ReadNumber(const VARIANT& value) {
  switch (value.type) {
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_I1: return value.int8;
    case VT_UI1: return value.uint8;
    case VT_I2: return value.int16;
    case VT_UI2: return value.uint16;
    case VT_BOOL: return value.boolean;
    case VT_I4:
    case VT_INT: return value.int32;
    case VT_UI4:
    case VT_UINT: return value.uint32;
    case VT_I8: return value.int64;
    case VT_UI8: return value.uint64;
    case VT_CY: return value.int64 / kCurrencyScale;
    case VT_R4: return value.real32;
    case VT_R8:
    case VT_DATE: return value.real64;
    case VT_BSTR: return ParseNumber(VariantText(value));
    default: return std::nullopt;
  }
}

/// Halves go to the even integer.
template <typename Field>
HRESULT Store(Number number, Field& field) {
  using Limits = std::numeric_limits<Field>;
  if (Limits::is_integer) number = std::nearbyint(number);
  const bool inRange = number >= Limits::lowest() && number <= Limits::max();
  if (!inRange) return DISP_E_OVERFLOW;
  field = static_cast<Field>(number);
  return S_OK;
}

/// Fills `target` for the type that it has.
HRESULT WriteNumber(Number number, VARIANT& target) {
  switch (target.type) {
    case VT_I1: return Store(number, target.int8);
    case VT_UI1: return Store(number, target.uint8);
    case VT_I2: return Store(number, target.int16);
    case VT_UI2: return Store(number, target.uint16);
    case VT_BOOL: return Store(number != 0 ? VARIANT_TRUE : VARIANT_FALSE, target.boolean);
    case VT_I4:
    case VT_INT: return Store(number, target.int32);
    case VT_UI4:
    case VT_UINT: return Store(number, target.uint32);
    case VT_I8: return Store(number, target.int64);
    case VT_UI8: return Store(number, target.uint64);
    case VT_CY: return Store(number * kCurrencyScale, target.int64);
    case VT_R4: return Store(number, target.real32);
    case VT_R8:
    case VT_DATE: return Store(number, target.real64);
    default: return DISP_E_TYPEMISMATCH;
  }
}

/// The shortest text that reads back as the value in its own precision.
std::u16string NumberText(Number number, VARTYPE type) {
  std::array<char, 64> text{};
  const auto print = [&](auto... how) {
    return std::u16string(text.begin(), std::to_chars(text.begin(), text.end(), how...).ptr);
  };
  if (type == VT_R4) return print(static_cast<float>(number));
  if (type == VT_R8 || type == VT_DATE) return print(static_cast<double>(number));
  return print(number, std::chars_format::fixed);
}

HRESULT Convert(const VARIANT& source, VARIANT& target) {
  if (target.type == VT_UNKNOWN && source.type == VT_DISPATCH) {
    target.unknown = ComPtr(source.unknown).Detach();
    return S_OK;
  }
  if (target.type == VT_DISPATCH && source.type == VT_UNKNOWN) {
    target.unknown = QueryAs<IDispatch>(source.unknown).Detach();
    return target.unknown || !source.unknown ? S_OK : DISP_E_TYPEMISMATCH;
  }
  const auto number = ReadNumber(source);
  if (!number) return DISP_E_TYPEMISMATCH;
  if (target.type != VT_BSTR) return WriteNumber(*number, target);
  target.bstr = Bstr(IsBlank(source) ? u"" : NumberText(*number, source.type)).Detach();
  return S_OK;
}

}  // namespace

HRESULT VariantChangeType(VARIANT& target, const VARIANT& source, VARTYPE type) {
  const VARIANT plain = Dereferenced(source);
  if (plain.type == type) return VariantCopy(target, plain);
  VARIANT converted;
  converted.type = type;
  RETURN_IF_FAILED(Convert(plain, converted));
  VariantClear(target);
  target = converted;
  return S_OK;
}

}  // namespace foliant
