#include "plugin/dialogs/dialog_controls.h"

#include "host/host_call.h"
#include "host/host_links.h"
#include "utility/text/format.h"
#include "utility/text/message_formatter.h"

namespace foliant {
namespace {

constexpr uint32_t kSearchEverywhere = 1;
constexpr int32_t kNotify = 1;

U16String LoadChoiceText(const U16String& key) {
  MessageFormatter text(HostLinks::LoadTextByKey(key.c_str()));
  text.SetArg(1, u"");
  return U16String(text.Text().View());
}

}  // namespace

Atom LookupControlId(IDialog* dialog, const char16_t* name) {
  if (!dialog || !name || !*name) return 0;
  const ComPtr<IUiContext> context = AskObject(*dialog, &IDialog::GetContext);
  const auto names = context ? AskObject(*context, &IUiContext::GetNames) : nullptr;
  Atom id = 0;
  if (names) names->GetId(name, kSearchEverywhere, &id);
  return id;
}

bool DialogControls::IsChecked(const char16_t* name) const {
  int32_t state = 0;
  if (site_) site_->GetCheck(name, &state);
  return state != 0;
}

void DialogControls::SetChecked(const char16_t* name, bool checked) const {
  if (site_) site_->SetCheck(name, checked ? 1 : 0, kNotify);
}

void DialogControls::Enable(std::initializer_list<const char16_t*> names, bool enabled) const {
  if (!site_) return;
  for (const char16_t* name : names) site_->Enable(name, enabled ? 1 : 0);
}

ComPtr<IListControl> DialogControls::QueryListControl(const char16_t* name) const {
  ComPtr<IControl> control;
  if (site_) site_->FindControl(name, kSearchEverywhere, control.Put());
  return QueryPart<IListControl>(control.Get());
}

void DialogControls::AppendItem(const char16_t* list, const char16_t* text) const {
  if (const auto control = QueryListControl(list)) {
    control->InsertItem(IListControl::kAppend, text, 0, 0, nullptr, nullptr);
  }
}

void DialogControls::FillWithChoices(const char16_t* list, const char16_t* keyStem,
                                     int32_t count) const {
  for (int32_t index = 0; index < count; ++index) {
    AppendItem(list, LoadChoiceText(keyStem + Format(u".%d", index)).c_str());
  }
  Select(list, 0);
}

std::optional<int32_t> DialogControls::GetSelection(const char16_t* list) const {
  const auto control = QueryListControl(list);
  int32_t index = 0;
  if (!control || Failed(control->GetSelection(&index))) return std::nullopt;
  return index;
}

void DialogControls::Select(const char16_t* list, int32_t index) const {
  if (const auto control = QueryListControl(list)) control->Select(index);
}

std::optional<U16String> DialogControls::GetText(const char16_t* list) const {
  const auto control = QueryListControl(list);
  Bstr text;
  if (!control || Failed(control->GetText(text.Put()))) return std::nullopt;
  return U16String(text.View());
}

void DialogControls::SetText(const char16_t* list, const char16_t* text) const {
  if (const auto control = QueryListControl(list)) control->SetText(text);
}

void DialogControls::FocusDialogControl(const char16_t* list) const {
  const auto control = QueryListControl(list);
  const auto window = control ? AskObject(*control, &IListControl::GetControl) : nullptr;
  if (window) window->SetFocus(kHostTrue);
}

}  // namespace foliant
