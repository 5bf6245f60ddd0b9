#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/controls.h"
#include "standalone/app/number_value.h"
#include "standalone/app/texts.h"
#include "standalone/app/xml.h"

namespace foliant::standalone {

enum class ControlKind { Button, CheckBox, RadioButton, List, EditableList, Decoration };

/// A control of a dialog. A list is also its own edit part.
class Control final : public ComObject<IControl, IListControl, INumberEdit> {
 public:
  /// `focus` is where the dialog keeps the id of the control that has the input focus.
  Control(const XmlElement& layout, const Texts& texts, std::shared_ptr<Atom> focus);

  Atom Id() const { return id_; }
  ControlKind Kind() const { return kind_; }
  bool IsVisible() const { return visible_; }
  bool IsEnabled() const { return enabled_; }
  bool IsChecked() const { return checked_; }
  bool HasFocus() const { return *focus_ == id_; }
  /// The caption, or what a list shows.
  std::u16string Text() const { return number_ ? number_->ToText() : text_; }
  const std::vector<std::u16string>& Items() const { return items_; }
  /// Negative when no item is selected.
  int32_t Selection() const { return selection_; }

  HRESULT GetId(Atom* id) override { return Give(id, id_); }
  HRESULT QueryPart(const GUID& iid, uint32_t flags, void** part) override;
  HRESULT SetFocus(HostBool focus) override;

  HRESULT GetControl(IControl** control) override { return GiveObject(control, ComPtr(this)); }
  HRESULT GetText(BSTR* text) override;
  HRESULT SetText(const char16_t* text) override;
  HRESULT GetEdit(IControl** edit) override;
  HRESULT GetSelection(int32_t* index) override { return Give(index, selection_); }
  /// An index that no item has leaves nothing selected.
  HRESULT Select(int32_t index) override;
  HRESULT InsertItem(int32_t position, const char16_t* text, uint64_t data, uint32_t flags,
                     IUnknown* icon, IUnknown* context) override;

  HRESULT SetNumber(INumberValue* number) override;

 private:
  friend class Dialog;

  /// Shows the text, and selects the item that has it, if any.
  void Enter(std::u16string_view text);

  Atom id_;
  ControlKind kind_;
  bool visible_;
  bool enabled_;
  bool checked_ = false;
  std::u16string text_;
  std::vector<std::u16string> items_;
  int32_t selection_ = -1;
  ComPtr<NumberValue> number_;
  std::shared_ptr<Atom> focus_;
};

}  // namespace foliant::standalone
