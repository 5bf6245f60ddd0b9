#pragma once

// Descriptions of interfaces, for calls by name.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/com.h"
#include "platform/variant.h"

namespace foliant {

inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeResult(0x80020003);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeResult(0x80020006);
inline constexpr HRESULT DISP_E_BADINDEX = MakeResult(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeResult(0x8002000E);
inline constexpr HRESULT DISP_E_BADCALLEE = MakeResult(0x80020010);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = MakeResult(0x80029C4A);

inline constexpr DISPID DISPID_UNKNOWN = -1;

/// The arguments of a call by name, from the last to the first.
struct DISPPARAMS {
  VARIANT* arguments = nullptr;
  DISPID* namedIds = nullptr;
  uint32_t count = 0;
  uint32_t namedCount = 0;
};

/// Also the bits of the flags of IDispatch::Invoke.
enum class InvokeKind : uint16_t {
  Method = 1,
  PropertyGet = 2,
  PropertyPut = 4,
  PropertyPutByReference = 8,
};

enum class TypeKind { Enum = 0, Record = 1, Interface = 3, Dispatch = 4, Alias = 6 };

/// Names a type that a description refers to.
using HREFTYPE = uint32_t;

struct TYPEDESC {
  VARTYPE type = VT_EMPTY;
  const TYPEDESC* pointee = nullptr;  ///< With VT_PTR.
  HREFTYPE reference = 0;             ///< With VT_USERDEFINED.
};

enum class Direction { In = 1, Out = 2, InOut = 3 };

/// One parameter.
struct ELEMDESC {
  TYPEDESC type;
  Direction direction = Direction::In;
  bool optional = false;
  const VARIANT* defaultValue = nullptr;
};

/// One member. Its function returns an HRESULT and, unless `result` is VT_VOID, takes a pointer to
/// the result after its parameters.
struct FUNCDESC {
  std::u16string_view name;
  DISPID id = 0;
  InvokeKind kind = InvokeKind::Method;
  uint32_t slot = 0;  ///< In the interface's virtual table.
  std::span<const ELEMDESC> parameters;
  TYPEDESC result{VT_VOID};
};

struct TYPEATTR {
  GUID id;
  TypeKind kind = TypeKind::Dispatch;
  TYPEDESC alias;  ///< With TypeKind::Alias.
};

/// The description of one type. What it lends stays valid for as long as it is held.
struct ITypeInfo : IUnknown {
  static constexpr GUID kIid = MakeGuid("00020401-0000-0000-C000-000000000046");

  virtual const TYPEATTR& GetTypeAttr() = 0;
  /// Null when the type has no such member.
  virtual const FUNCDESC* GetFuncDesc(DISPID member, InvokeKind kind) = 0;
  virtual HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** info) = 0;
  /// The first name is a member's, the others are its parameters'.
  virtual HRESULT GetIDsOfNames(const char16_t* const* names, uint32_t count, DISPID* ids) = 0;
  /// DISP_E_BADVARTYPE for a member that exists but that the caller must call by itself.
  virtual HRESULT Invoke(void* object, DISPID member, uint16_t flags, DISPPARAMS* parameters,
                         VARIANT* result, EXCEPINFO* exception, uint32_t* wrongArgument) = 0;
};

namespace platform {

struct TypeDescription {
  TYPEATTR attributes;
  std::span<const FUNCDESC> members;
};

/// The types of a module; an HREFTYPE is an index into it.
using TypeLibrary = std::span<const TypeDescription>;

/// Makes `types` the type library of the module that holds the address `module`, while this lives.
class TypeLibraryRegistration {
 public:
  TypeLibraryRegistration(const void* module, TypeLibrary types);
  TypeLibraryRegistration(const TypeLibraryRegistration&) = delete;
  TypeLibraryRegistration& operator=(const TypeLibraryRegistration&) = delete;
  ~TypeLibraryRegistration();

 private:
  const void* key_;
};

/// The description of the interface `iid` in the type library of the module that holds the address
/// `module`; TYPE_E_CANTLOADLIBRARY when the module has none. It calls no member by itself.
HRESULT LoadTypeInfo(const void* module, const GUID& iid, ITypeInfo** info);

}  // namespace platform
}  // namespace foliant
