#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/option_tree.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// A node of an option tree: a value, a list or a dictionary. One that was made untyped has the
/// type of what it was last given, and as a dictionary it grows any child that it is asked for.
class OptionNode final : public ComObject<HostValue> {
 public:
  /// It starts with the false, zero or empty value of its type.
  explicit OptionNode(ValueTag tag, std::u16string_view name = {});

  ValueTag Tag() const { return tag_; }
  const std::u16string& Name() const { return name_; }
  const std::vector<ComPtr<OptionNode>>& Children() const { return children_; }

  /// Null when the dotted path leads nowhere.
  OptionNode* Find(std::u16string_view path);
  OptionNode& Append(ValueTag tag, std::u16string_view name = {});

  /// The value, or the false, zero or empty one when the node holds another type.
  template <typename Type>
  Type As() const {
    const Type* value = std::get_if<Type>(&value_);
    return value ? *value : Type{};
  }

  /// A truth value, an integer or a string, as a schema and a command line write it.
  std::u16string ToText() const;
  /// False, and no change, when `text` is no value of the node's type.
  bool SetFromText(std::u16string_view text);
  /// Makes the present value the one that Clear returns to.
  void KeepAsDefault() { default_ = value_; }
  /// For the node of an operation's "Input" or "Output".
  std::vector<ComPtr<IUnknown>> Objects() const;
  void SetObjects(const std::vector<ComPtr<IUnknown>>& objects);

  HRESULT GetTag(ValueTag* tag) override { return Give(tag, tag_); }
  HRESULT GetBool(HostBool* value) override;
  HRESULT SetBool(HostBool value) override { return Set<bool>(value != kHostFalse); }
  HRESULT GetInt(int32_t* value) override;
  HRESULT SetInt(int32_t value) override { return Set<int32_t>(value); }
  HRESULT SetInt64(int64_t value) override { return Set<int64_t>(value); }
  HRESULT SetDouble(double value) override { return Set<double>(value); }
  HRESULT GetString(BSTR* text) override;
  HRESULT PeekString(const char16_t** text) override;
  HRESULT SetString(const char16_t* text) override { return Set<std::u16string>(TextOf(text)); }
  HRESULT GetObject(IUnknown** object) override;
  HRESULT SetObject(IUnknown* object) override { return Set<ComPtr<IUnknown>>(object); }
  HRESULT SetVariant(const VARIANT& value) override;

  HRESULT GetChildString(const char16_t* name, BSTR* text) override;
  HRESULT SetChildBool(const char16_t* name, HostBool value) override;
  HRESULT SetChildInt(const char16_t* name, int32_t value) override;
  HRESULT SetChildString(const char16_t* name, const char16_t* text) override;
  HRESULT SetChildObject(const char16_t* name, IUnknown* object) override;
  HRESULT HasChild(const char16_t* name, uint32_t flags, HostBool* found) override;
  HRESULT GetChild(const VARIANT& key, HostValue** child) override;
  HRESULT GetCount(int32_t* count) override;
  HRESULT InsertChild(const VARIANT& position, ValueTag tag, HostValue** child) override;
  HRESULT AppendChild(ValueTag tag, HostValue** child) override;

  HRESULT Clear() override;
  HRESULT CopyFrom(HostValue* source) override;
  HRESULT Commit(uint32_t /*flags*/) override { return S_OK; }

 private:
  using Value = std::variant<std::monostate, bool, int32_t, int64_t, double, std::u16string,
                             ComPtr<IUnknown>>;

  static Value EmptyValue(ValueTag tag);
  static ValueTag TagOf(const Value& value);

  template <typename Type, typename Given>
  HRESULT Set(const Given& given) {
    return Serve([&] { return Store(Value(std::in_place_type<Type>, given)); });
  }

  HRESULT Store(Value value);
  HRESULT StoreInChild(const char16_t* name, Value value);
  /// Whether the node has this type, now that an untyped one has taken it on.
  bool Become(ValueTag tag);
  OptionNode* FindOrAdd(std::u16string_view path);
  HRESULT Insert(size_t position, ValueTag tag, HostValue** child);
  HRESULT Copy(const OptionNode& source);
  void Reset();

  std::u16string name_;
  bool untyped_;
  ValueTag tag_;
  Value value_;
  Value default_;
  std::vector<ComPtr<OptionNode>> children_;
};

}  // namespace foliant::standalone
