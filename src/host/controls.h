#pragma once

// The controls of a dialog, named by the `id` attributes of its layout.

#include "host/interface.h"

namespace foliant {

struct IControl : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetId(Atom* id) = 0;  // 7
  UNUSED_SLOTS(8, 18);
  /// Gives IListControl of a combo box, and INumberEdit of its edit part.
  virtual HRESULT QueryPart(const GUID& iid, uint32_t flags, void** part) = 0;  // 26
  UNUSED_SLOTS(27, 45);
  virtual HRESULT SetFocus(HostBool focus) = 0;  // 72
};

/// A number that an edit shows and changes.
struct INumberValue : IUnknown {
  UNUSED_SLOTS(3, 9);
  virtual HRESULT GetValue(double* value) = 0;  // 12
  virtual HRESULT SetValue(double value) = 0;   // 13
  UNUSED_SLOTS(14, 1);
  /// "%n" in `format` stands for the number, which is multiplied by `scale` for display.
  virtual HRESULT Configure(double minimum, double maximum, double step, int32_t precision,
                            uint32_t unit, const char16_t* format, double scale) = 0;  // 15
  UNUSED_SLOTS(16, 3);
  virtual HRESULT SetAllowedCharacters(const char16_t* characters) = 0;  // 19
};

struct INumberEdit : IUnknown {
  static constexpr GUID kIid = MakeGuid("BD7FAFAA-9748-4CFC-B134-D3B2CA96B4F8");

  UNUSED_SLOTS(3, 11);
  virtual HRESULT SetNumber(INumberValue* number) = 0;  // 14
};

/// A list or a combo box.
struct IListControl : IUnknown {
  static constexpr GUID kIid = MakeGuid("27F3CABC-31C1-4B29-A782-B68D4F4EA61A");
  /// The position after the last item.
  static constexpr int32_t kAppend = -1;

  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetControl(IControl** control) = 0;  // 7
  UNUSED_SLOTS(8, 6);
  virtual HRESULT GetText(BSTR* text) = 0;            // 14
  virtual HRESULT SetText(const char16_t* text) = 0;  // 15
  UNUSED_SLOTS(16, 6);
  virtual HRESULT GetEdit(IControl** edit) = 0;  // 22
  UNUSED_SLOTS(23, 1);
  /// Negative when no item is selected.
  virtual HRESULT GetSelection(int32_t* index) = 0;  // 24
  virtual HRESULT Select(int32_t index) = 0;         // 25
  UNUSED_SLOTS(26, 5);
  virtual HRESULT InsertItem(int32_t position, const char16_t* text, uint64_t data, uint32_t flags,
                             IUnknown* icon, IUnknown* context) = 0;  // 31
};

struct IDialogSite : IUnknown {
  static constexpr GUID kIid = MakeGuid("B1987CCA-CF31-47CE-932A-A19A07AFBAB2");

  UNUSED_SLOTS(3, 16);
  virtual HRESULT FindControl(const char16_t* name, uint32_t flags, IControl** control) = 0;  // 19
  UNUSED_SLOTS(20, 6);
  virtual HRESULT Enable(const char16_t* name, int32_t enabled) = 0;  // 26
  UNUSED_SLOTS(27, 3);
  /// Of a check box or a radio button; any state but 0 is on.
  virtual HRESULT GetCheck(const char16_t* name, int32_t* state) = 0;  // 30
  UNUSED_SLOTS(31, 1);
  /// With `notify`, the handler hears of it as of a click.
  virtual HRESULT SetCheck(const char16_t* name, int32_t state, int32_t notify) = 0;  // 32
};

}  // namespace foliant
