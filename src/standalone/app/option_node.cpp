#include "standalone/app/option_node.h"

#include <algorithm>
#include <array>

#include "platform/system_error.h"
#include "platform/unicode.h"
#include "platform/variant.h"
#include "standalone/app/number_text.h"

namespace foliant::standalone {
namespace {

constexpr HRESULT kNoSuchChild = platform::ToResult(platform::SystemError::NotFound);

}  // namespace

OptionNode::OptionNode(ValueTag tag, std::u16string_view name)
    : name_(name),
      untyped_(tag == ValueTag::Untyped),
      tag_(tag),
      value_(EmptyValue(tag)),
      default_(value_) {}

OptionNode::Value OptionNode::EmptyValue(ValueTag tag) {
  switch (tag) {
    case ValueTag::Bool: return false;
    case ValueTag::Int: return int32_t{0};
    case ValueTag::Int64: return int64_t{0};
    case ValueTag::Double: return 0.0;
    case ValueTag::String: return std::u16string();
    case ValueTag::Object: return ComPtr<IUnknown>();
    default: return {};
  }
}

ValueTag OptionNode::TagOf(const Value& value) {
  constexpr std::array kByAlternative{ValueTag::Untyped, ValueTag::Bool,   ValueTag::Int,
                                      ValueTag::Int64,   ValueTag::Double, ValueTag::String,
                                      ValueTag::Object};
  return kByAlternative[value.index()];
}

bool OptionNode::Become(ValueTag tag) {
  if (untyped_ && tag_ != tag) {
    Reset();
    tag_ = tag;
  }
  return tag_ == tag;
}

void OptionNode::Reset() {
  if (untyped_) tag_ = ValueTag::Untyped;
  if (tag_ != ValueTag::Dictionary) children_.clear();
  for (const ComPtr<OptionNode>& child : children_) child->Reset();
  value_ = default_;
}

HRESULT OptionNode::Clear() {
  return Serve([&] {
    Reset();
    return S_OK;
  });
}

// Values

HRESULT OptionNode::Store(Value value) {
  if (!Become(TagOf(value))) return DISP_E_TYPEMISMATCH;
  value_ = std::move(value);
  return S_OK;
}

std::u16string OptionNode::ToText() const {
  if (tag_ == ValueTag::Bool) return As<bool>() ? u"true" : u"false";
  if (tag_ == ValueTag::Int) return platform::ToUtf16(std::to_string(As<int32_t>()));
  return As<std::u16string>();
}

bool OptionNode::SetFromText(std::u16string_view text) {
  if (tag_ == ValueTag::Bool) {
    return (text == u"true" || text == u"false") && Succeeded(Store(text == u"true"));
  }
  if (tag_ == ValueTag::Int) {
    const std::optional<int32_t> number = ParseNumber<int32_t>(platform::ToUtf8(text));
    return number && Succeeded(Store(*number));
  }
  return Succeeded(Store(std::u16string(text)));
}

HRESULT OptionNode::GetBool(HostBool* value) {
  return tag_ == ValueTag::Bool ? Give(value, ToHostBool(As<bool>())) : DISP_E_TYPEMISMATCH;
}

HRESULT OptionNode::GetInt(int32_t* value) {
  return tag_ == ValueTag::Int ? Give(value, As<int32_t>()) : DISP_E_TYPEMISMATCH;
}

HRESULT OptionNode::GetString(BSTR* text) {
  const auto* held = std::get_if<std::u16string>(&value_);
  return held ? GiveText(text, *held) : DISP_E_TYPEMISMATCH;
}

HRESULT OptionNode::PeekString(const char16_t** text) {
  const auto* held = std::get_if<std::u16string>(&value_);
  return held ? Give(text, held->c_str()) : DISP_E_TYPEMISMATCH;
}

HRESULT OptionNode::GetObject(IUnknown** object) {
  const auto* held = std::get_if<ComPtr<IUnknown>>(&value_);
  return held ? GiveObject(object, *held) : DISP_E_TYPEMISMATCH;
}

HRESULT OptionNode::SetVariant(const VARIANT& value) {
  switch (value.type) {
    case VT_BOOL: return SetBool(value.boolean);
    case VT_I4: return SetInt(value.int32);
    case VT_I8: return SetInt64(value.int64);
    case VT_R8: return SetDouble(value.real64);
    case VT_BSTR:
    case VT_LPWSTR: return Set<std::u16string>(VariantText(value));
    case VT_UNKNOWN:
    case VT_DISPATCH: return SetObject(value.unknown);
    default: return DISP_E_BADVARTYPE;
  }
}

// Dictionaries

OptionNode* OptionNode::Find(std::u16string_view path) {
  if (tag_ != ValueTag::Dictionary) return nullptr;
  const size_t dot = path.find(u'.');
  const auto child = std::ranges::find_if(children_, [&](const ComPtr<OptionNode>& node) {
    return node->name_ == path.substr(0, dot);
  });
  if (child == children_.end()) return nullptr;
  return dot == path.npos ? child->Get() : (*child)->Find(path.substr(dot + 1));
}

OptionNode* OptionNode::FindOrAdd(std::u16string_view path) {
  if (path.empty() || !Become(ValueTag::Dictionary)) return nullptr;
  const size_t dot = path.find(u'.');
  OptionNode* child = Find(path.substr(0, dot));
  if (!child) child = &Append(ValueTag::Untyped, path.substr(0, dot));
  return dot == path.npos ? child : child->FindOrAdd(path.substr(dot + 1));
}

HRESULT OptionNode::StoreInChild(const char16_t* name, Value value) {
  OptionNode* child = FindOrAdd(TextOf(name));
  return child ? child->Store(std::move(value)) : E_INVALIDARG;
}

HRESULT OptionNode::GetChildString(const char16_t* name, BSTR* text) {
  OptionNode* child = Find(TextOf(name));
  return child ? child->GetString(text) : kNoSuchChild;
}

HRESULT OptionNode::SetChildBool(const char16_t* name, HostBool value) {
  return Serve([&] { return StoreInChild(name, value != kHostFalse); });
}

HRESULT OptionNode::SetChildInt(const char16_t* name, int32_t value) {
  return Serve([&] { return StoreInChild(name, value); });
}

HRESULT OptionNode::SetChildString(const char16_t* name, const char16_t* text) {
  return Serve([&] { return StoreInChild(name, std::u16string(TextOf(text))); });
}

HRESULT OptionNode::SetChildObject(const char16_t* name, IUnknown* object) {
  return Serve([&] { return StoreInChild(name, ComPtr<IUnknown>(object)); });
}

HRESULT OptionNode::HasChild(const char16_t* name, uint32_t /*flags*/, HostBool* found) {
  return Give(found, ToHostBool(Find(TextOf(name)) != nullptr));
}

HRESULT OptionNode::GetChild(const VARIANT& key, HostValue** child) {
  if (key.type == VT_I4) return GiveAt(child, children_, static_cast<size_t>(key.int32));

  const std::u16string_view path = VariantText(key);
  const bool grows = untyped_ && tag_ == ValueTag::Dictionary;
  RETURN_IF_FAILED(
      GiveMade(child, [&] { return ComPtr<OptionNode>(grows ? FindOrAdd(path) : Find(path)); }));
  return *child ? S_OK : kNoSuchChild;
}

// Lists

OptionNode& OptionNode::Append(ValueTag tag, std::u16string_view name) {
  return *children_.emplace_back(MakeCom<OptionNode>(tag, name));
}

std::vector<ComPtr<IUnknown>> OptionNode::Objects() const {
  std::vector<ComPtr<IUnknown>> objects;
  for (const ComPtr<OptionNode>& child : children_) {
    objects.push_back(child->As<ComPtr<IUnknown>>());
  }
  return objects;
}

void OptionNode::SetObjects(const std::vector<ComPtr<IUnknown>>& objects) {
  children_.clear();
  for (const ComPtr<IUnknown>& object : objects) Append(ValueTag::Object).value_ = object;
}

HRESULT OptionNode::GetCount(int32_t* count) {
  return Give(count, static_cast<int32_t>(children_.size()));
}

HRESULT OptionNode::Insert(size_t position, ValueTag tag, HostValue** child) {
  if (!Become(ValueTag::List)) return DISP_E_TYPEMISMATCH;
  return GiveMade(child, [&] {
    const auto place = children_.begin() + std::min(position, children_.size());
    return *children_.insert(place, MakeCom<OptionNode>(tag));
  });
}

HRESULT OptionNode::InsertChild(const VARIANT& position, ValueTag tag, HostValue** child) {
  if (position.type != VT_I4 || position.int32 < 0) return E_INVALIDARG;
  return Insert(position.int32 == kAppend ? children_.size() : position.int32, tag, child);
}

HRESULT OptionNode::AppendChild(ValueTag tag, HostValue** child) {
  return Insert(children_.size(), tag, child);
}

// Copying

HRESULT OptionNode::Copy(const OptionNode& source) {
  if (&source == this) return S_OK;
  if (!Become(source.tag_)) return DISP_E_TYPEMISMATCH;
  value_ = source.value_;

  const bool fixedKeys = tag_ == ValueTag::Dictionary && !untyped_;
  const std::vector<ComPtr<OptionNode>> originals = source.children_;
  if (!fixedKeys) children_.clear();
  for (const ComPtr<OptionNode>& original : originals) {
    OptionNode* copy =
        fixedKeys ? Find(original->name_) : &Append(ValueTag::Untyped, original->name_);
    if (copy) RETURN_IF_FAILED(copy->Copy(*original));
  }
  return S_OK;
}

HRESULT OptionNode::CopyFrom(HostValue* source) {
  const ComPtr<OptionNode> original = dynamic_cast<OptionNode*>(source);
  return original ? Serve([&] { return Copy(*original); }) : E_INVALIDARG;
}

}  // namespace foliant::standalone
