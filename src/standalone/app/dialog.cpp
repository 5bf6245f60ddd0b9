/*
 * Runs a plug-in's dialog without drawing it: Create finds the layout, the constructor makes a
 * Control for each item, and RunModal sends Attach and Init before it hands the dialog to the
 * User. The user's actions pass through Reach, which refuses a control that cannot be worked and
 * focuses one that can; they then change the control and tell the handler through Send. The dialog
 * counts as open until End stores a result, and Destroy sends Detach and lets go of the handler.
 */
#include "standalone/app/dialog.h"

#include <algorithm>
#include <stdexcept>

#include "platform/unicode.h"
#include "standalone/atom_table.h"

namespace foliant::standalone {
namespace {

struct DialogEvent final : ComObject<IDialogEvent> {
  HRESULT GetRecord(DialogEventRecord** out) override { return Give(out, &record); }

  DialogEventRecord record;
};

}  // namespace

HRESULT Dialog::Create(const DialogDescription& description, const Texts& texts, User& user,
                       IDialog** dialog) {
  const std::u16string_view id = TextOf(description.layoutId);
  if (id.empty() || !description.layouts) return E_INVALIDARG;
  return Serve([&] {
    const auto layouts = ParseXml({description.layouts, description.layoutsLength});
    // Text that does not parse and a layout id that is not in it both end as a null layout, and so
    // as E_INVALIDARG.
    const XmlElement* layout = layouts ? layouts->Child(u"dialog", id) : nullptr;
    if (!layout) return E_INVALIDARG;
    return MakeCom<Dialog>(*layout, texts, description.handler, user).CopyTo(dialog);
  });
}

Dialog::Dialog(const XmlElement& layout, const Texts& texts, IDialogHandler* handler, User& user)
    : user_(user), handler_(handler), title_(texts.Resolve(layout.Attribute(u"title"))) {
  const XmlElement* items = layout.Child(u"items");
  if (!items) return;

  // One atom for all controls of the dialog: writing an id to it gives that control the focus and
  // takes it from the one before.
  const auto focus = std::make_shared<Atom>(kNoAtom);
  for (const XmlElement& item : items->children) {
    controls_.push_back(MakeCom<Control>(item, texts, focus));
  }
}

Control* Dialog::Find(std::u16string_view name) const {
  const auto found = std::ranges::find_if(
      controls_, [&](const auto& control) { return AtomName(control->Id()) == name; });
  return found == controls_.end() ? nullptr : found->Get();
}

const Control& Dialog::At(std::u16string_view name) const {
  const Control* control = Find(name);
  if (!control) throw std::out_of_range("no control " + platform::ToUtf8(name));
  return *control;
}

// The dialog's life, as its handler hears of it

HRESULT Dialog::Send(DialogEventId id, const ControlNotification* notification) {
  // The handler may call Destroy from within OnEvent, which resets handler_; this reference keeps
  // it alive until AfterEvent has returned.
  const ComPtr<IDialogHandler> handler = handler_;
  if (!handler) return S_OK;

  const ComPtr<DialogEvent> event = MakeCom<DialogEvent>();
  event->record.id = id;
  event->record.notification = notification;
  handler->BeforeEvent();
  const HRESULT result = handler->OnEvent(this, event.Get());
  handler->AfterEvent();
  return result;
}

void Dialog::Notify(Control& control, ControlCode code) {
  // Lives on the stack, and the event record only points to it, so it is valid no longer than the
  // handler's OnEvent call.
  const ControlNotification notification{code, control.Id(), &control};
  Send(DialogEventId::Control, &notification);
}

HRESULT Dialog::RunModal(uint32_t /*flags*/, DialogResult* result) {
  if (!result) return E_POINTER;
  return Serve([&] {
    // A handler that fails Attach or Init stops the dialog before the user sees it, and `result`
    // is then left unwritten.
    RETURN_IF_FAILED(Send(DialogEventId::Attach));
    RETURN_IF_FAILED(Send(DialogEventId::Init));
    user_.WorkDialog(*this);
    // A user who leaves without ending the dialog cancels it, so the caller does not get None as a
    // result.
    if (IsOpen()) End(DialogResult::Cancel);
    *result = result_;
    return S_OK;
  });
}

HRESULT Dialog::End(DialogResult result) {
  result_ = result;
  return S_OK;
}

HRESULT Dialog::Destroy() {
  const HRESULT result = Guard([&] { return Send(DialogEventId::Detach); });
  // Let go even when Detach fails; from here on Send finds no handler and returns S_OK without
  // doing anything.
  handler_.Reset();
  return result;
}

// What the user does

Control* Dialog::Reach(std::u16string_view name, std::initializer_list<ControlKind> kinds) {
  Control* control = Find(name);
  if (!IsOpen() || !control || !control->IsVisible() || !control->IsEnabled() ||
      std::ranges::find(kinds, control->Kind()) == kinds.end()) {
    return nullptr;
  }
  // The focus moves before the caller changes or notifies anything, so the handler already finds
  // it on this control.
  control->SetFocus(kHostTrue);
  return control;
}

bool Dialog::Press(std::u16string_view button) {
  Control* control = Reach(button, {ControlKind::Button});
  if (control) Notify(*control, ControlCode::Pressed);
  return control != nullptr;
}

bool Dialog::Tick(std::u16string_view name, bool on) {
  // Only ticking another one clears a radio button.
  Control* control = on ? Reach(name, {ControlKind::CheckBox, ControlKind::RadioButton})
                        : Reach(name, {ControlKind::CheckBox});
  if (!control) return false;
  Check(*control, on);
  Notify(*control, ControlCode::Toggled);
  return true;
}

bool Dialog::Choose(std::u16string_view list, int32_t index) {
  Control* control = Reach(list, {ControlKind::List, ControlKind::EditableList});
  if (!control || index < 0 || index >= std::ssize(control->Items())) return false;
  // The selection and text change first, so a handler that reads the control during the
  // notifications sees the new choice.
  control->Select(index);
  Notify(*control, ControlCode::Selected);
  // Choosing an item also replaces the text of an editable list, so its handler hears of both
  // changes, the selection first.
  if (control->Kind() == ControlKind::EditableList) Notify(*control, ControlCode::TextEdited);
  return true;
}

bool Dialog::Type(std::u16string_view list, std::u16string_view text) {
  Control* control = Reach(list, {ControlKind::EditableList});
  if (!control) return false;
  control->Enter(text);
  Notify(*control, ControlCode::TextEdited);
  return true;
}

/// All radio buttons of a dialog are one group.
void Dialog::Check(Control& control, bool on) {
  if (on && control.Kind() == ControlKind::RadioButton) {
    for (const ComPtr<Control>& other : controls_) {
      // Clears the whole group, the given button included; the assignment after the loop then sets
      // that one. The buttons cleared here send no notification of their own.
      if (other->Kind() == ControlKind::RadioButton) other->checked_ = false;
    }
  }
  control.checked_ = on;
}

// What the handler does

HRESULT Dialog::QueryPart(const GUID& iid, uint32_t /*flags*/, void** part) {
  return QueryInterface(iid, part);
}

HRESULT Dialog::FindControl(const char16_t* name, uint32_t /*flags*/, IControl** control) {
  RETURN_IF_FAILED(GiveObject(control, ComPtr(Find(TextOf(name)))));
  return *control ? S_OK : E_INVALIDARG;
}

HRESULT Dialog::Enable(const char16_t* name, int32_t enabled) {
  Control* control = Find(TextOf(name));
  if (!control) return E_INVALIDARG;
  // Only the user is held back by this, through Reach; the handler can still change a disabled
  // control.
  control->enabled_ = enabled != 0;
  return S_OK;
}

HRESULT Dialog::GetCheck(const char16_t* name, int32_t* state) {
  const Control* control = Find(TextOf(name));
  return control ? Give(state, control->IsChecked() ? 1 : 0) : E_INVALIDARG;
}

HRESULT Dialog::SetCheck(const char16_t* name, int32_t state, int32_t notify) {
  Control* control = Find(TextOf(name));
  if (!control) return E_INVALIDARG;
  return Serve([&] {
    Check(*control, state != 0);
    // Sent after the change, so GetCheck gives the new state from within the handler. Without
    // `notify` the change is silent.
    if (notify) Notify(*control, ControlCode::Toggled);
    return S_OK;
  });
}

HRESULT Dialog::GetId(const char16_t* name, uint32_t /*flags*/, Atom* id) {
  // Searches the atoms of the whole application, so a name can have an id here without this dialog
  // having such a control.
  return Give(id, FindAtom(TextOf(name)));
}

}  // namespace foliant::standalone
