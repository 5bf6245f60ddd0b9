/*
 * Holds the state of one dialog control, read from its layout element, and answers the interfaces
 * through which it is worked. Text, items and selection move together: SetText and Select both go
 * through Enter, which looks up the matching item and hands the text to the bound number value, if
 * there is one. The focus is an atom shared by the dialog's controls, so a control has the focus
 * while that atom equals its own id.
 */
#include "standalone/app/control.h"

#include <algorithm>
#include <cstdlib>

#include "platform/unicode.h"
#include "standalone/atom_table.h"

namespace foliant::standalone {
namespace {

/// The bit of a combo box's style that lets the user type.
constexpr unsigned long kEditableStyle = 0x100;

/// A style is "#" and hexadecimal digits.
unsigned long StyleOf(const XmlElement& layout) {
  const std::string style = platform::ToUtf8(layout.Attribute(u"style"));
  // "#102" gives 0x102, which contains the 0x100 bit, so such a combo is editable; a style without
  // "#" counts as 0 and makes a plain list.
  return style.starts_with('#') ? std::strtoul(style.c_str() + 1, nullptr, 16) : 0;
}

ControlKind KindOf(const XmlElement& layout) {
  if (layout.name == u"button") return ControlKind::Button;
  if (layout.name == u"check") return ControlKind::CheckBox;
  if (layout.name == u"radio") return ControlKind::RadioButton;
  if (layout.name != u"combo") return ControlKind::Decoration;
  return StyleOf(layout) & kEditableStyle ? ControlKind::EditableList : ControlKind::List;
}

}  // namespace

Control::Control(const XmlElement& layout, const Texts& texts, std::shared_ptr<Atom> focus)
    : id_(InternAtom(layout.Attribute(u"id"))),
      kind_(KindOf(layout)),
      visible_(layout.Attribute(u"visible") != u"false"),
      enabled_(layout.Attribute(u"disabled") != u"true"),
      text_(texts.Resolve(layout.Attribute(u"text"))),
      focus_(std::move(focus)) {}

HRESULT Control::QueryPart(const GUID& iid, uint32_t /*flags*/, void** part) {
  if (!part) return E_POINTER;
  *part = nullptr;
  const bool offered = kind_ == ControlKind::EditableList ||
                       (kind_ == ControlKind::List && iid == IListControl::kIid);
  return offered ? QueryInterface(iid, part) : E_NOINTERFACE;
}

HRESULT Control::SetFocus(HostBool focus) {
  // Taking the focus from a control that does not have it must not clear the focus of another.
  if (focus || HasFocus()) *focus_ = focus ? id_ : kNoAtom;
  return S_OK;
}

void Control::Enter(std::u16string_view text) {
  const auto item = std::ranges::find(items_, text);
  selection_ = item == items_.end() ? -1 : static_cast<int32_t>(item - items_.begin());
  text_ = text;
  if (number_) number_->SetFromText(text);
}

HRESULT Control::GetText(BSTR* text) {
  return Guard([&] { return GiveText(text, Text()); });
}

HRESULT Control::SetText(const char16_t* text) {
  return Serve([&] {
    Enter(TextOf(text));
    return S_OK;
  });
}

HRESULT Control::GetEdit(IControl** edit) {
  return GiveObject(edit, ComPtr(kind_ == ControlKind::EditableList ? this : nullptr));
}

HRESULT Control::Select(int32_t index) {
  const bool exists = index >= 0 && index < std::ssize(items_);
  // SetText selects the first item with this text, so the index is stored afterwards: with the
  // items "a" and "a", Select(1) would otherwise leave item 0 selected.
  RETURN_IF_FAILED(SetText(exists ? items_[index].c_str() : u""));
  selection_ = exists ? index : -1;
  return S_OK;
}

HRESULT Control::InsertItem(int32_t position, const char16_t* text, uint64_t /*data*/,
                            uint32_t /*flags*/, IUnknown* /*icon*/, IUnknown* /*context*/) {
  if (position < 0 || position > std::ssize(items_)) position = static_cast<int32_t>(items_.size());
  return Serve([&] {
    items_.emplace(items_.begin() + position, TextOf(text));
    // Keeps the same item selected: an insertion at 1 moves a selection of 2 to 3, while an
    // insertion at 3 leaves it at 2.
    if (selection_ >= position) ++selection_;
    return S_OK;
  });
}

HRESULT Control::SetNumber(INumberValue* number) {
  // An object of another class is refused, but like null it still unbinds the earlier number, and
  // Text() falls back to text_.
  number_ = dynamic_cast<NumberValue*>(number);
  return number && !number_ ? E_INVALIDARG : S_OK;
}

}  // namespace foliant::standalone
