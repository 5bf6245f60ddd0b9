/*
 * Receives a host dialog's events, runs the matching hook if there is one, and then hands the
 * event record to HandleEvent unless the hook refused. Attach and detach events set and clear the
 * dialog pointer that hooks and derived classes use; the init event fetches the site, so controls
 * can be reached only from then on.
 */
#include "plugin/dialogs/dialog_handler.h"

#include "host/host_call.h"
#include "plugin/dialogs/dialog_controls.h"
#include "utility/errors/guard.h"

namespace foliant {

HRESULT DialogHandlerBase::OnEvent(IDialog* dialog, IDialogEvent* event) {
  DialogEventRecord* record = event ? Ask(*event, &IDialogEvent::GetRecord) : nullptr;
  if (!record) return S_OK;
  return Guard([&] {
    if (CallHook(dialog, *record)) return HandleEvent(*record);
    // A refused event is marked as both handled and refused, and HandleEvent does not see it. Only
    // 6501, 6502 and 6503 can end up here.
    record->handled = 1;
    record->refused = 1;
    return S_OK;
  });
}

bool DialogHandlerBase::CallHook(IDialog* dialog, const DialogEventRecord& record) {
  switch (record.id) {
    case DialogEventId::Attach: SetDialog(dialog); return true;
    case DialogEventId::Detach: SetDialog(nullptr); return true;
    case DialogEventId::Init: OnInitDialog(); return true;
    case DialogEventId::Control: return true;
  }
  return CallNumberedHook(static_cast<uint32_t>(record.id), record.parameter);
}

bool DialogHandlerBase::CallNumberedHook(uint32_t id, uintptr_t parameter) {
  // clang-format off
  switch (id) {
    case 6471: OnEvent6471(); return true;
    case 6500: OnEvent6500(); return true;
    case 6501: return AllowEvent6501();
    case 6502: return AllowEvent6502();
    case 6503: return AllowEvent6503(parameter);
    case 6504: OnEvent6504(parameter); return true;
    case 6519: OnEvent6519(); return true;
    case 6531: OnEvent6531(); return true;
    default: return true;
  }
  // clang-format on
}

void DialogHandlerBase::SetDialog(IDialog* dialog) {
  if (dialog) {
    const bool first = std::exchange(firstAttach_, false);
    dialog_ = dialog;
    OnBeforeAttach(first);
    OnAttach(first);
    OnAfterAttach(first);
  } else if (dialog_) {
    // The pointers are cleared last, so the detach hooks can still use the dialog. A second detach
    // finds dialog_ null and runs no hooks.
    OnBeforeDetach();
    OnDetach();
    OnAfterDetach();
    site_ = nullptr;
    dialog_ = nullptr;
  }
}

void DialogHandlerBase::OnInitDialog() {
  const ComPtr<IDialogSite> site = QueryPart<IDialogSite>(dialog_);
  site_ = site.Get();
  OnDialogReady();
}

}  // namespace foliant
