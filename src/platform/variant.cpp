#include "platform/variant.h"

namespace foliant {
namespace {

bool HoldsObject(const VARIANT& value) {
  return (value.type == VT_UNKNOWN || value.type == VT_DISPATCH) && value.unknown;
}

bool IsReference(VARTYPE type) {
  // Without VT_BYREF in `type`, this has the bit and lies outside both ranges.
  const int pointee = type ^ VT_BYREF;
  return (pointee >= VT_I2 && pointee <= VT_DECIMAL) || (pointee >= VT_I1 && pointee <= VT_UINT);
}

}  // namespace

size_t VariantDataSize(VARTYPE type) {
  // clang-format off
  switch (type) {
    case VT_I1: case VT_UI1:
      return 1;
    case VT_I2: case VT_BOOL: case VT_UI2:
      return 2;
    case VT_I4: case VT_R4: case VT_ERROR: case VT_UI4: case VT_INT: case VT_UINT:
      return 4;
    case VT_R8: case VT_CY: case VT_DATE: case VT_I8: case VT_UI8:
      return 8;
    case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: case VT_LPWSTR:
    case VT_ARRAY: case VT_BYREF: case VT_ARRAY | VT_BYREF:
      return sizeof(void*);
    default:
      return IsReference(type) ? sizeof(void*) : 0;
  }
  // clang-format on
}

void VariantClear(VARIANT& value) {
  const VARIANT old = std::exchange(value, VARIANT{});
  if (old.type == VT_BSTR) SysFreeString(old.bstr);
  if (HoldsObject(old)) old.unknown->Release();
}

HRESULT VariantCopy(VARIANT& target, const VARIANT& source) {
  VARIANT copy = source;
  if (source.type == VT_BSTR && source.bstr) {
    copy.bstr = SysAllocStringLen(source.bstr, SysStringLen(source.bstr));
    if (!copy.bstr) return E_OUTOFMEMORY;
  }
  if (HoldsObject(copy)) copy.unknown->AddRef();
  VariantClear(target);
  target = copy;
  return S_OK;
}

std::u16string_view VariantText(const VARIANT& value) {
  if (value.type == VT_BSTR && value.bstr) return {value.bstr, SysStringLen(value.bstr)};
  if (value.type == VT_LPWSTR && value.text) return value.text;
  return {};
}

Variant Variant::FromBool(bool value) {
  Variant made(VT_BOOL);
  made.value_.boolean = value ? VARIANT_TRUE : VARIANT_FALSE;
  return made;
}

Variant Variant::FromInt(int32_t value) {
  Variant made(VT_I4);
  made.value_.int32 = value;
  return made;
}

Variant Variant::FromDouble(double value) {
  Variant made(VT_R8);
  made.value_.real64 = value;
  return made;
}

Variant Variant::FromText(std::u16string_view text) {
  Variant made(VT_BSTR);
  made.value_.bstr = Bstr(text).Detach();
  return made;
}

Variant Variant::BorrowingText(const char16_t* text) {
  Variant made(VT_LPWSTR);
  made.value_.text = text;
  return made;
}

Variant Variant::FromObject(IUnknown* object) {
  Variant made(VT_UNKNOWN);
  made.value_.unknown = object;
  if (object) object->AddRef();
  return made;
}

}  // namespace foliant
