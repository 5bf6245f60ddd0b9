#pragma once

#include "host/dialog.h"
#include "utility/dispatch/dual.h"
#include "utility/memory/com_object.h"

namespace foliant {

/// Turns the events of a host dialog into calls. Every event that is not refused also reaches
/// HandleEvent, after its own hook.
class DialogHandlerBase : public ComObject<Dual<IDialogHandler>> {
 public:
  HRESULT GetDialog(IDialog** dialog) final { return ComPtr(dialog_).CopyTo(dialog); }
  HRESULT BeforeEvent() final { return S_OK; }
  HRESULT OnEvent(IDialog* dialog, IDialogEvent* event) final;
  HRESULT AfterEvent() final { return S_OK; }

 protected:
  /// Null while no dialog is attached.
  IDialog* GetDialogPtr() const { return dialog_; }
  /// Null before the dialog is ready, and for one without controls.
  IDialogSite* GetSite() const { return site_; }
  /// Null detaches.
  void SetDialog(IDialog* dialog);

  virtual HRESULT HandleEvent(DialogEventRecord& /*record*/) { return S_OK; }

  virtual void OnBeforeAttach(bool /*first*/) {}
  virtual void OnAttach(bool /*first*/) {}
  virtual void OnAfterAttach(bool /*first*/) {}
  virtual void OnDialogReady() {}
  virtual void OnBeforeDetach() {}
  virtual void OnDetach() {}
  virtual void OnAfterDetach() {}

  // The host publishes only the numbers of these.
  virtual void OnEvent6471() {}
  virtual void OnEvent6500() {}
  virtual bool AllowEvent6501() { return true; }
  virtual bool AllowEvent6502() { return true; }
  virtual bool AllowEvent6503(uintptr_t /*parameter*/) { return true; }
  virtual void OnEvent6504(uintptr_t /*parameter*/) {}
  virtual void OnEvent6519() {}
  virtual void OnEvent6531() {}

 private:
  /// False when the event is refused.
  bool CallHook(IDialog* dialog, const DialogEventRecord& record);
  bool CallNumberedHook(uint32_t id, uintptr_t parameter);
  void OnInitDialog();

  // Both are borrowed: the dialog holds its handler.
  IDialog* dialog_ = nullptr;
  IDialogSite* site_ = nullptr;
  bool firstAttach_ = true;
};

}  // namespace foliant
