#pragma once

// The trees of typed values in which the host keeps options and the parameters of operations.

#include "host/interface.h"

namespace foliant {

enum class ValueTag : int32_t {
  Untyped = 0,  ///< Takes a value of any kind.
  Bool = 1,
  Int = 2,
  Int64 = 3,
  Double = 4,
  String = 5,
  Object = 7,
  List = 0x1001,
  Dictionary = 0x1002,
};

/// A node of an option tree. Wherever a child is named, the name may be a dotted path.
struct HostValue : IUnknown {
  /// The position of InsertChild that appends.
  static constexpr int32_t kAppend = 0xFFFF;

  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetTag(ValueTag* tag) = 0;  // 7
  UNUSED_SLOTS(8, 2);
  virtual HRESULT GetBool(HostBool* value) = 0;  // 10
  virtual HRESULT SetBool(HostBool value) = 0;   // 11
  virtual HRESULT GetInt(int32_t* value) = 0;    // 12
  virtual HRESULT SetInt(int32_t value) = 0;     // 13
  UNUSED_SLOTS(14, 1);
  virtual HRESULT SetInt64(int64_t value) = 0;  // 15
  UNUSED_SLOTS(16, 1);
  virtual HRESULT SetDouble(double value) = 0;          // 17
  virtual HRESULT GetString(BSTR* text) = 0;            // 18
  virtual HRESULT SetString(const char16_t* text) = 0;  // 19
  UNUSED_SLOTS(20, 2);
  virtual HRESULT GetObject(IUnknown** object) = 0;  // 22
  virtual HRESULT SetObject(IUnknown* object) = 0;   // 23
  UNUSED_SLOTS(24, 1);
  virtual HRESULT SetVariant(const VARIANT& value) = 0;  // 25
  UNUSED_SLOTS(26, 4);
  virtual HRESULT GetChildString(const char16_t* name, BSTR* text) = 0;  // 30
  UNUSED_SLOTS(31, 2);
  /// These four add the child to a dictionary that lacks it.
  virtual HRESULT SetChildBool(const char16_t* name, HostBool value) = 0;  // 33
  virtual HRESULT SetChildInt(const char16_t* name, int32_t value) = 0;    // 34
  UNUSED_SLOTS(35, 2);
  virtual HRESULT SetChildString(const char16_t* name, const char16_t* text) = 0;  // 37
  UNUSED_SLOTS(38, 1);
  virtual HRESULT SetChildObject(const char16_t* name, IUnknown* object) = 0;  // 39
  UNUSED_SLOTS(40, 1);
  /// `key` is a name (VT_BSTR, VT_LPWSTR) or an index (VT_I4).
  virtual HRESULT GetChild(const VARIANT& key, HostValue** child) = 0;  // 41
  virtual HRESULT GetCount(int32_t* count) = 0;                         // 42
  UNUSED_SLOTS(43, 1);
  /// Empties a list; any other node returns to its defaults.
  virtual HRESULT Clear() = 0;                                                                // 44
  virtual HRESULT InsertChild(const VARIANT& position, ValueTag tag, HostValue** child) = 0;  // 45
  virtual HRESULT AppendChild(ValueTag tag, HostValue** child) = 0;                           // 46
  /// Between two dictionaries of a schema, the keys that both have are copied.
  virtual HRESULT CopyFrom(HostValue* source) = 0;  // 47
  UNUSED_SLOTS(48, 4);
  /// Ends a series of changes to the node.
  virtual HRESULT Commit(uint32_t flags) = 0;  // 52
  UNUSED_SLOTS(53, 5);
  /// The text stays the node's, and lasts until it changes.
  virtual HRESULT PeekString(const char16_t** text) = 0;                                // 58
  virtual HRESULT HasChild(const char16_t* name, uint32_t flags, HostBool* found) = 0;  // 59
};

struct IOptionTree : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetRoot(HostValue** root) = 0;  // 7
};

}  // namespace foliant
