/*
 * Runs a modal options dialog over a set of fields that stand between the option tree and the
 * controls. The init event creates a tree if none was given, fills the lists, loads the fields and
 * shows them. Later control events update the matching field before the derived class sees them.
 * OK validates the fields, writes them to the tree and ends the dialog; Cancel ends it without
 * writing.
 */
#include "plugin/dialogs/options_dialog_handler.h"

#include <algorithm>

#include "host/host_call.h"
#include "host/host_links.h"
#include "host/operation.h"

namespace foliant {
namespace {

constexpr uint32_t kDisableOwner = 1;

}  // namespace

HRESULT OptionsDialogHandler::RunOptionsDialog() {
  IUiLib* ui = HostLinks::UiLib();
  if (!ui) return S_OK;
  // Holds a reference for the whole modal run, so that the dialog letting go of its handler cannot
  // destroy this object too early.
  const ComPtr<IDialogHandler> alive(this);
  const String& layouts = setup_.resources.dialogLayoutsXml;
  const DialogDescription description{.owner = setup_.owner,
                                      .handler = this,
                                      .layouts = layouts.c_str(),
                                      .layoutsLength = static_cast<uint32_t>(layouts.size()),
                                      .layoutId = setup_.format.dialogLayout};
  ComPtr<IDialog> dialog;
  DialogResult result = DialogResult::None;
  if (Succeeded(ui->CreateDialog(&description, dialog.Put())) && dialog) {
    dialog->RunModal(kDisableOwner, &result);
    dialog->Destroy();
  }
  // Does nothing if the detach event has already cleared the dialog; otherwise the detach hooks
  // run now.
  SetDialog(nullptr);
  return result == DialogResult::Ok ? S_OK : kUserCancelled;
}

HRESULT OptionsDialogHandler::ApplyOptionsPreset(const HostValuePtr& preset,
                                                 const char16_t* presetId) {
  const HostValuePtr options = GetOptions();
  if (!options) return S_OK;
  RETURN_IF_FAILED(TakeValues(options, preset));
  RETURN_IF_FAILED(options->SetChildString(u"PresetID", presetId));
  LoadDialogOptions();
  return S_OK;
}

HRESULT OptionsDialogHandler::SaveOptionsPreset(const HostValuePtr& target) {
  // The target is filled from the tree, so the fields have to be written there first.
  RETURN_IF_FAILED(SaveDialogOptions());
  RETURN_IF_FAILED(TakeValues(target, GetOptions()));
  return S_OK;
}

void OptionsDialogHandler::SetDialogControls() {
  for (const OptionField& field : fields_) field.Show(Controls());
}

OptionField& OptionsDialogHandler::Field(std::u16string_view key) {
  // The key is compared by its text and must be one given to the constructor. The reference stays
  // valid because fields_ does not change size afterwards; derived classes keep such references as
  // members.
  return *std::ranges::find(fields_, key, &OptionField::key);
}

bool OptionsDialogHandler::IsControl(Atom id, const char16_t* name) {
  // Looks each name up once and remembers the id. The map keeps only a view of the name, so the
  // name has to outlive the handler, as a literal does.
  const auto [known, isNew] = controlIds_.try_emplace(name);
  if (isNew) known->second = LookupControlId(GetDialogPtr(), name);
  // A name the host does not know is stored as 0; without the first test it would match an event
  // whose id is 0.
  return id != 0 && id == known->second;
}

WindowHandle OptionsDialogHandler::GetDialogWindow() const {
  return GetDialogPtr() ? Ask(*GetDialogPtr(), &IDialog::GetWindow) : WindowHandle::None;
}

HRESULT OptionsDialogHandler::HandleEvent(DialogEventRecord& record) {
  std::optional<HRESULT> result;
  if (record.id == DialogEventId::Init) result = InitOptionsDialog();
  if (record.id == DialogEventId::Control) result = Dispatch(record.notification);
  record.handled = result ? 1 : 0;
  return result.value_or(S_OK);
}

HRESULT OptionsDialogHandler::InitOptionsDialog() {
  if (setup_.owner == WindowHandle::None) setup_.owner = GetDialogWindow();
  if (!setup_.options) {
    setup_.options = setup_.resources.CreateOptionTree(setup_.format.optionsRoot);
  }
  const HostValuePtr options = GetOptions();
  if (!options) return E_INVALIDARG;
  // The lists need their items before SetDialogControls can select one by index.
  RETURN_IF_FAILED(FillLists(options));
  LoadDialogOptions();
  SetDialogControls();
  return S_OK;
}

std::optional<HRESULT> OptionsDialogHandler::Dispatch(const ControlNotification* notification) {
  if (!notification || !notification->control) return std::nullopt;
  const ControlCode code = notification->code;
  const Atom id =
      notification->id ? notification->id : Ask(*notification->control, &IControl::GetId);
  if (code == ControlCode::Pressed && id == Atoms().btnOk) return AcceptOptionsDialog();
  if (code == ControlCode::Pressed && id == Atoms().btnCancel)
    return EndDialog(DialogResult::Cancel);

  const bool followed = std::ranges::any_of(fields_, [&](OptionField& field) {
    return IsControl(id, field.control) && field.Follow(Controls(), code);
  });
  if (const std::optional<HRESULT> result = OnControl(code, id)) return result;
  return followed ? std::optional(S_OK) : std::nullopt;
}

HRESULT OptionsDialogHandler::AcceptOptionsDialog() {
  // A failed check or save returns before EndDialog, so the dialog is not ended and the user can
  // correct the fields.
  if (!Validate()) return E_INVALIDARG;
  RETURN_IF_FAILED(SaveDialogOptions());
  return EndDialog(DialogResult::Ok);
}

HRESULT OptionsDialogHandler::EndDialog(DialogResult result) const {
  return GetDialogPtr() ? GetDialogPtr()->End(result) : E_UNEXPECTED;
}

void OptionsDialogHandler::LoadDialogOptions() {
  const HostValuePtr options = GetOptions();
  for (OptionField& field : fields_) field.Load(options);
}

HRESULT OptionsDialogHandler::SaveDialogOptions() const {
  const HostValuePtr options = GetOptions();
  for (const OptionField& field : fields_) RETURN_IF_FAILED(field.Save(options));
  return S_OK;
}

}  // namespace foliant
