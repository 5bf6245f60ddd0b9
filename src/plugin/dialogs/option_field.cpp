/*
 * Moves one option between the option tree, a field in memory and a dialog control. Load and Save
 * work on the tree, Show and Follow on the control, and the editor kind decides whether the number
 * or the text carries the value.
 */
#include "plugin/dialogs/option_field.h"

namespace foliant {
namespace {

HostValuePtr FindOption(const HostValuePtr& options, const char16_t* key) {
  HostBool found = kHostFalse;
  if (options) options->HasChild(key, 0, &found);
  return found ? GetParamChild(options, key) : nullptr;
}

}  // namespace

void OptionField::Load(const HostValuePtr& options) {
  const HostValuePtr option = FindOption(options, key);
  // The field then keeps the default it was built with.
  if (!option) return;
  if (editor != Editor::Text) {
    number = GetHostValueInt(option);
  } else {
    text = GetHostValueString(option);
  }
}

HRESULT OptionField::Save(const HostValuePtr& options) const {
  const HostValuePtr option = FindOption(options, key);
  return editor == Editor::Text ? SetHostValueString(option, text.c_str())
                                : SetHostValueInt(option, number);
}

void OptionField::Show(const DialogControls& controls) const {
  if (editor == Editor::Check) controls.SetChecked(control, number != 0);
  if (editor == Editor::Choice) controls.Select(control, number);
  // A copy, since the control may report the change while it still reads the text.
  if (editor == Editor::Text) controls.SetText(control, U16String(text).c_str());
}

bool OptionField::Follow(const DialogControls& controls, ControlCode code) {
  if (editor == Editor::Check && code == ControlCode::Toggled) {
    number = controls.IsChecked(control) ? 1 : 0;
  } else if (editor == Editor::Choice && code == ControlCode::Selected) {
    // A list without a selection keeps the old index: if number is 2 and nothing is selected, it
    // stays 2.
    number = controls.GetSelection(control).value_or(number);
  } else if (editor == Editor::Text && code == ControlCode::TextEdited) {
    text = controls.GetText(control).value_or(text);
  } else {
    // Custom fields end here, as does a code that does not fit the editor, such as Selected for a
    // Check field.
    return false;
  }
  return true;
}

}  // namespace foliant
