#pragma once

// Reading and writing the nodes of an option tree by their type. A node that is null or of another
// type reads as false, 0 or nothing, and a setter leaves it alone and answers S_FALSE. Where the
// host runs out of memory, a function without a result code throws std::bad_alloc.

#include <string_view>

#include "host/option_tree.h"
#include "platform/com_ptr.h"

namespace foliant {

using HostValuePtr = ComPtr<HostValue>;

/// Null without a tree.
HostValuePtr GetTreeRoot(IOptionTree* tree);

/// Null when there is no such child; `node` itself for an empty name.
HostValuePtr GetParamChild(const HostValuePtr& node, const char16_t* name);
/// Null past the end of the list.
HostValuePtr GetParamItem(HostValue& list, int32_t index);
/// Null when `list` is no list.
HostValuePtr AddParamListItem(const HostValuePtr& list, ValueTag tag = ValueTag::Untyped,
                              int32_t position = HostValue::kAppend);

bool GetHostValueBool(const HostValuePtr& node);
/// Also reads a truth value, as 0 or 1.
int32_t GetHostValueInt(const HostValuePtr& node);
/// The text stays the node's.
std::u16string_view GetHostValueString(const HostValuePtr& node);
ComPtr<IUnknown> GetHostValueObject(const HostValuePtr& node);

HRESULT SetHostValueBool(const HostValuePtr& node, bool value);
/// Also sets a truth value and the other kinds of number.
HRESULT SetHostValueInt(const HostValuePtr& node, int32_t value);
HRESULT SetHostValueString(const HostValuePtr& node, const char16_t* text);
HRESULT SetHostValueObject(const HostValuePtr& node, IUnknown* object);

/// Appends an element that holds `object` to a list.
HRESULT AppendHostValueObject(HostValue& list, IUnknown* object);

/// Copies between nodes of one type, and between an object and a list of objects, of which the
/// first counts.
HRESULT CopyParamValue(const HostValuePtr& source, const HostValuePtr& target);

/// `target` takes over the values of `source`. S_FALSE when either is null or both are the same.
HRESULT TakeValues(const HostValuePtr& target, const HostValuePtr& source);

}  // namespace foliant
