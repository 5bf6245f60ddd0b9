#pragma once

#include <initializer_list>

#include "plugin/dialogs/dialog_handler.h"
#include "plugin/dialogs/option_field.h"
#include "plugin/output_format.h"
#include "plugin/plugin_resources.h"

namespace foliant {

struct OptionsDialogSetup {
  const PluginResources& resources;
  const OutputFormat& format;
  WindowHandle owner;
  /// Null to edit the defaults.
  ComPtr<IOptionTree> options;
};

/// Edits the options of one format. The fields follow their controls, and reach the option tree
/// only when the user confirms.
class OptionsDialogHandler : public DialogHandlerBase {
 public:
  /// kUserCancelled unless the user confirms. Without a user interface nothing is shown.
  HRESULT RunOptionsDialog();

  HRESULT ApplyOptionsPreset(const HostValuePtr& preset, const char16_t* presetId);
  HRESULT SaveOptionsPreset(const HostValuePtr& target);

 protected:
  /// The controls get their values in the order of `fields`.
  OptionsDialogHandler(OptionsDialogSetup setup, std::initializer_list<OptionField> fields)
      : setup_(std::move(setup)), fields_(fields) {}

  /// Gives the lists their items.
  virtual HRESULT FillLists(const HostValuePtr& options) = 0;
  /// Shows the fields.
  virtual void SetDialogControls();
  /// Called after the fields have followed the control. No result leaves the event to the host.
  virtual std::optional<HRESULT> OnControl(ControlCode /*code*/, Atom /*control*/) { return {}; }
  /// Tells the user when the fields cannot be saved as they are.
  virtual bool Validate() { return true; }

  DialogControls Controls() const { return DialogControls(GetSite()); }
  OptionField& Field(std::u16string_view key);
  bool IsControl(Atom id, const char16_t* name);
  WindowHandle GetDialogWindow() const;

 private:
  HRESULT HandleEvent(DialogEventRecord& record) final;
  HRESULT InitOptionsDialog();
  std::optional<HRESULT> Dispatch(const ControlNotification* notification);
  HRESULT AcceptOptionsDialog();
  HRESULT EndDialog(DialogResult result) const;

  HostValuePtr GetOptions() const { return GetTreeRoot(setup_.options.Get()); }
  void LoadDialogOptions();
  HRESULT SaveDialogOptions() const;

  OptionsDialogSetup setup_;
  Vector<OptionField> fields_;
  Map<std::u16string_view, Atom> controlIds_;
};

}  // namespace foliant
