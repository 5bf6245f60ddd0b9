#pragma once

#include <optional>

#include "host/dialog.h"
#include "platform/com_ptr.h"
#include "utility/memory/containers.h"

namespace foliant {

/// The interface `T` of a dialog or a control; null when it has none or is null itself.
template <typename T, typename Whole>
ComPtr<T> QueryPart(Whole* whole) {
  void* part = nullptr;
  if (!whole || Failed(whole->QueryPart(T::kIid, 0, &part))) return nullptr;
  return ComPtr<T>::Adopt(static_cast<T*>(part));
}

/// The id by which the dialog reports the control; 0 for a name that the host does not know.
Atom LookupControlId(IDialog* dialog, const char16_t* name);

/// The controls of a dialog by their names. One that is missing reads as off or as nothing, and
/// ignores what is written to it.
class DialogControls {
 public:
  explicit DialogControls(IDialogSite* site) : site_(site) {}

  bool IsChecked(const char16_t* name) const;
  void SetChecked(const char16_t* name, bool checked) const;
  void Enable(std::initializer_list<const char16_t*> names, bool enabled) const;

  ComPtr<IListControl> QueryListControl(const char16_t* name) const;
  void AppendItem(const char16_t* list, const char16_t* text) const;
  /// Appends the texts of the keys "`keyStem`.0", "`keyStem`.1" and so on, and selects the first.
  void FillWithChoices(const char16_t* list, const char16_t* keyStem, int32_t count) const;
  std::optional<int32_t> GetSelection(const char16_t* list) const;
  void Select(const char16_t* list, int32_t index) const;
  std::optional<U16String> GetText(const char16_t* list) const;
  void SetText(const char16_t* list, const char16_t* text) const;
  void FocusDialogControl(const char16_t* list) const;

 private:
  IDialogSite* site_;
};

}  // namespace foliant
