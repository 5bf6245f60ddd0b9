#pragma once

#include "plugin/dialogs/option_field.h"

namespace foliant {

/// A combo box that offers common resolutions and takes any other within range.
class ResolutionList {
 public:
  explicit ResolutionList(OptionField& field) : field_(field) {}

  const char16_t* Control() const { return field_.control; }

  /// Gives the control its items and its number.
  void Fill(const DialogControls& controls);
  void Show() const;
  /// Takes the whole part of the number; the field stays when there is none.
  HRESULT ReadDpi();

 private:
  OptionField& field_;
  ComPtr<INumberValue> number_;
};

}  // namespace foliant
