/*
 * Declares COM's two base interfaces and the identifiers that select them. MakeGuid turns
 * identifier text into a GUID during compilation, and each interface here keeps its own for
 * QueryInterface to compare. The order in which the virtual methods are declared fixes their
 * slots, so moving or inserting one breaks callers that go by slot.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/result.h"

namespace foliant {

struct GUID {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

/// A GUID from its text without braces, such as "3077CBDA-34BB-4DBE-BE4D-4DA035CB49BA".
consteval GUID MakeGuid(std::string_view text) {
  const auto hex = [text](size_t start, size_t digits) {
    uint32_t value = 0;
    for (const char digit : text.substr(start, digits)) {
      value = value * 16 + static_cast<uint32_t>(std::string_view("0123456789ABCDEF").find(digit));
    }
    return value;
  };
  GUID guid{hex(0, 8), static_cast<uint16_t>(hex(9, 4)), static_cast<uint16_t>(hex(14, 4))};
  for (size_t i = 0; i < guid.data4.size(); ++i) {
    // The first two bytes are read at 19 and 21. The dash at 23 shifts the rest by one, so byte 2
    // is read at 24 and byte 7 at 34.
    guid.data4[i] = static_cast<uint8_t>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
  }
  return guid;
}

/// Slots 0 to 2 of every interface. Each interface names its identifier `kIid`.
struct IUnknown {
  static constexpr GUID kIid = MakeGuid("00000000-0000-0000-C000-000000000046");

  virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  // Not virtual, as a virtual destructor would take up slots of its own. Protected, so that nobody
  // deletes an object through an IUnknown pointer instead of calling Release.
  ~IUnknown() = default;
};

struct DISPPARAMS;
struct EXCEPINFO;
struct ITypeInfo;
struct VARIANT;

using DISPID = int32_t;
using LCID = uint32_t;

/// Slots 3 to 6 of every dual interface: calls by name.
struct IDispatch : IUnknown {
  static constexpr GUID kIid = MakeGuid("00020400-0000-0000-C000-000000000046");

  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(uint32_t index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, uint32_t count,
                                LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, const GUID& iid, LCID locale, uint16_t flags,
                         DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                         uint32_t* wrongArgument) = 0;
};

}  // namespace foliant
