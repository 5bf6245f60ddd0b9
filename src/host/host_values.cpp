#include "host/host_values.h"

#include "host/host_call.h"
#include "platform/variant.h"

namespace foliant {
namespace {

bool Holds(const HostValuePtr& node, ValueTag tag) {
  return node && Ask(*node, &HostValue::GetTag) == tag;
}

bool Accepts(const HostValuePtr& node, ValueTag tag) {
  return Holds(node, tag) || Holds(node, ValueTag::Untyped);
}

HostValuePtr GetChild(HostValue& node, const Variant& key) {
  HostValuePtr child;
  Answered(node.GetChild(key.Get(), child.Put()));
  return child;
}

}  // namespace

HostValuePtr GetTreeRoot(IOptionTree* tree) {
  return tree ? AskObject(*tree, &IOptionTree::GetRoot) : nullptr;
}

HostValuePtr GetParamChild(const HostValuePtr& node, const char16_t* name) {
  return node && name && *name ? GetChild(*node, Variant::BorrowingText(name)) : node;
}

HostValuePtr GetParamItem(HostValue& list, int32_t index) {
  return GetChild(list, Variant::FromInt(index));
}

HostValuePtr AddParamListItem(const HostValuePtr& list, ValueTag tag, int32_t position) {
  HostValuePtr item;
  if (Accepts(list, ValueTag::List)) {
    const Variant key = Variant::FromInt(static_cast<uint16_t>(position));
    Answered(list->InsertChild(key.Get(), tag, item.Put()));
  }
  return item;
}

bool GetHostValueBool(const HostValuePtr& node) {
  return Holds(node, ValueTag::Bool) && Ask(*node, &HostValue::GetBool) != kHostFalse;
}

int32_t GetHostValueInt(const HostValuePtr& node) {
  if (Holds(node, ValueTag::Int)) return Ask(*node, &HostValue::GetInt);
  return GetHostValueBool(node) ? 1 : 0;
}

std::u16string_view GetHostValueString(const HostValuePtr& node) {
  const char16_t* text = nullptr;
  if (Holds(node, ValueTag::String)) Answered(node->PeekString(&text));
  return text ? text : u"";
}

ComPtr<IUnknown> GetHostValueObject(const HostValuePtr& node) {
  return Holds(node, ValueTag::Object) ? AskObject(*node, &HostValue::GetObject) : nullptr;
}

HRESULT SetHostValueBool(const HostValuePtr& node, bool value) {
  return Accepts(node, ValueTag::Bool) ? node->SetBool(ToHostBool(value)) : S_FALSE;
}

HRESULT SetHostValueInt(const HostValuePtr& node, int32_t value) {
  if (Accepts(node, ValueTag::Int)) return node->SetInt(value);
  if (Holds(node, ValueTag::Int64)) return node->SetInt64(value);
  if (Holds(node, ValueTag::Double)) return node->SetDouble(value);
  return SetHostValueBool(node, value != 0);
}

HRESULT SetHostValueString(const HostValuePtr& node, const char16_t* text) {
  return Accepts(node, ValueTag::String) ? node->SetString(text) : S_FALSE;
}

HRESULT SetHostValueObject(const HostValuePtr& node, IUnknown* object) {
  return Accepts(node, ValueTag::Object) ? node->SetObject(object) : S_FALSE;
}

HRESULT AppendHostValueObject(HostValue& list, IUnknown* object) {
  HostValuePtr item;
  RETURN_IF_FAILED(list.AppendChild(ValueTag::Object, item.Put()));
  return item ? item->SetObject(object) : E_OUTOFMEMORY;
}

HRESULT CopyParamValue(const HostValuePtr& source, const HostValuePtr& target) {
  if (!source || !target) return E_INVALIDARG;
  if (source == target) return S_OK;
  if (Holds(target, Ask(*source, &HostValue::GetTag))) return target->CopyFrom(source.Get());

  RETURN_IF_FAILED(target->Clear());
  if (Holds(source, ValueTag::List) && Holds(target, ValueTag::Object)) {
    const ComPtr<IUnknown> first = GetHostValueObject(GetParamItem(*source, 0));
    return first ? target->SetObject(first.Get()) : S_OK;
  }
  if (Holds(source, ValueTag::Object) && Holds(target, ValueTag::List)) {
    const ComPtr<IUnknown> object = GetHostValueObject(source);
    return object ? AppendHostValueObject(*target, object.Get()) : S_OK;
  }
  return E_INVALIDARG;
}

HRESULT TakeValues(const HostValuePtr& target, const HostValuePtr& source) {
  return target && source && target != source ? target->CopyFrom(source.Get()) : S_FALSE;
}

}  // namespace foliant
