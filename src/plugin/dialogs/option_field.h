#pragma once

#include "host/host_values.h"
#include "plugin/dialogs/dialog_controls.h"

namespace foliant {

/// The kind of control that edits an option.
enum class Editor {
  Check,
  Choice,  ///< A list; the value is the index.
  Text,    ///< A combo box that takes any text.
  Custom,  ///< The dialog's handler shows and reads the value itself.
};

/// One option while its dialog is open.
struct OptionField {
  const char16_t* key;
  Editor editor;
  const char16_t* control;
  /// The value of every editor but Text; a truth value is 0 or 1.
  int32_t number = 0;
  U16String text;

  /// A key that `options` lacks is neither loaded nor saved.
  void Load(const HostValuePtr& options);
  HRESULT Save(const HostValuePtr& options) const;

  void Show(const DialogControls& controls) const;
  /// Takes the control's value when `code` says that it has changed.
  bool Follow(const DialogControls& controls, ControlCode code);
};

}  // namespace foliant
