#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/dialog.h"
#include "standalone/app/control.h"
#include "standalone/app/user.h"
#include "standalone/app/window.h"

namespace foliant::standalone {

/// A dialog without a window: the controls of one of the plug-in's layouts, which tell its handler
/// what the user does to them. Controls go by the `id` of their layout, such as "btn.ok".
class Dialog final : public ComObject<IDialog, IDialogSite, IUiContext, IControlNames> {
 public:
  static HRESULT Create(const DialogDescription& description, const Texts& texts, User& user,
                        IDialog** dialog);
  Dialog(const XmlElement& layout, const Texts& texts, IDialogHandler* handler, User& user);

  const std::u16string& Title() const { return title_; }
  bool IsOpen() const { return result_ == DialogResult::None; }
  const std::vector<ComPtr<Control>>& Controls() const { return controls_; }
  /// Throws std::out_of_range when the dialog has no such control.
  const Control& At(std::u16string_view name) const;

  // What the user can do. Each is false, and does nothing, unless the dialog is open and the
  // control is there, shown, enabled and of the kind.
  bool Press(std::u16string_view button);
  /// A check box or a radio button.
  bool Tick(std::u16string_view name, bool on = true);
  bool Choose(std::u16string_view list, int32_t index);
  /// Replaces the text of an editable list.
  bool Type(std::u16string_view list, std::u16string_view text);

  HRESULT GetContext(IUiContext** context) override { return GiveObject(context, ComPtr(this)); }
  HRESULT QueryPart(const GUID& iid, uint32_t flags, void** part) override;
  HRESULT Destroy() override;
  HRESULT GetWindow(WindowHandle* window) override { return Give(window, window_.Handle()); }
  HRESULT RunModal(uint32_t flags, DialogResult* result) override;
  HRESULT End(DialogResult result) override;

  HRESULT FindControl(const char16_t* name, uint32_t flags, IControl** control) override;
  HRESULT Enable(const char16_t* name, int32_t enabled) override;
  HRESULT GetCheck(const char16_t* name, int32_t* state) override;
  HRESULT SetCheck(const char16_t* name, int32_t state, int32_t notify) override;

  HRESULT GetNames(IControlNames** names) override { return GiveObject(names, ComPtr(this)); }
  HRESULT GetId(const char16_t* name, uint32_t flags, Atom* id) override;

 private:
  Control* Find(std::u16string_view name) const;
  /// Gives the focus to a control that the user can work; null for any other.
  Control* Reach(std::u16string_view name, std::initializer_list<ControlKind> kinds);
  void Check(Control& control, bool on);
  void Notify(Control& control, ControlCode code);
  HRESULT Send(DialogEventId id, const ControlNotification* notification = nullptr);

  User& user_;
  ComPtr<IDialogHandler> handler_;
  Window window_;
  std::u16string title_;
  std::vector<ComPtr<Control>> controls_;
  DialogResult result_ = DialogResult::None;
};

}  // namespace foliant::standalone
