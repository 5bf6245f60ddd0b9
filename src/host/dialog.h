#pragma once

// The host builds a dialog from a layout and reports what happens in it to a handler.

#include <array>
#include <cstddef>

#include "host/controls.h"
#include "platform/window.h"

namespace foliant {

/// Gives controls their ids, which are the atoms of their names.
struct IControlNames : IUnknown {
  UNUSED_SLOTS(3, 39);
  virtual HRESULT GetId(const char16_t* name, uint32_t flags, Atom* id) = 0;  // 42
};

struct IUiContext : IUnknown {
  UNUSED_SLOTS(3, 8);
  virtual HRESULT GetNames(IControlNames** names) = 0;  // 11
};

enum class DialogResult : int64_t { None = 0, Ok = 1, Cancel = 2 };

struct IDialog : IUnknown {
  UNUSED_SLOTS(3, 10);
  virtual HRESULT GetContext(IUiContext** context) = 0;  // 13
  UNUSED_SLOTS(14, 12);
  /// Gives IDialogSite.
  virtual HRESULT QueryPart(const GUID& iid, uint32_t flags, void** part) = 0;  // 26
  virtual HRESULT Destroy() = 0;                                                // 27
  UNUSED_SLOTS(28, 3);
  virtual HRESULT GetWindow(WindowHandle* window) = 0;  // 31
  UNUSED_SLOTS(32, 47);
  /// Returns when the dialog has ended.
  virtual HRESULT RunModal(uint32_t flags, DialogResult* result) = 0;  // 79
  UNUSED_SLOTS(80, 1);
  virtual HRESULT End(DialogResult result) = 0;  // 81
};

enum class ControlCode : int32_t {
  Pressed = 3,
  Toggled = 5,  ///< A check box or a radio button.
  Selected = 6,
  TextEdited = 34,
};

struct ControlNotification {
  ControlCode code{};
  Atom id = 0;  ///< 0: ask the control.
  IControl* control = nullptr;
};

/// The events that have no name here are known by their numbers only.
enum class DialogEventId : uint32_t { Attach = 6456, Detach = 6458, Control = 6482, Init = 6490 };

struct DialogEventRecord {
  union {
    uintptr_t parameter = 0;
    const ControlNotification* notification;  ///< Of DialogEventId::Control.
  };
  uint64_t reserved = 0;
  uint64_t refused = 0;
  DialogEventId id{};
  uint32_t handled = 0;
};
static_assert(offsetof(DialogEventRecord, id) == 0x18 && sizeof(DialogEventRecord) == 0x20);

struct IDialogEvent : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetRecord(DialogEventRecord** record) = 0;  // 7
};

struct IDialogHandler : IDispatch {
  static constexpr GUID kIid = MakeGuid("A4F44B54-E71F-41F9-95E7-401437931922");

  virtual HRESULT GetDialog(IDialog** dialog) = 0;                    // 7
  virtual HRESULT BeforeEvent() = 0;                                  // 8
  virtual HRESULT OnEvent(IDialog* dialog, IDialogEvent* event) = 0;  // 9
  virtual HRESULT AfterEvent() = 0;                                   // 10
};

struct DialogDescription {
  IDialog* parent = nullptr;
  WindowHandle owner = WindowHandle::None;
  IDialogHandler* handler = nullptr;
  uint32_t handlerCount = 1;
  uint64_t userData = 0;
  uint64_t flags = 3;
  uint64_t reserved = 0;
  std::array<int32_t, 4> bounds{};  ///< All 0: as the layout says.
  const char* layouts = "";         ///< UTF-8 XML, perhaps with a byte-order mark.
  uint32_t layoutsLength = 0;
  const char16_t* layoutId = nullptr;
  std::array<uint32_t, 3> reservedForWindow{};
  uint32_t windowStyle = 0x86C80000;
  std::array<uint64_t, 2> reservedAtEnd{};
};
static_assert(offsetof(DialogDescription, layouts) == 0x48 &&
              offsetof(DialogDescription, windowStyle) == 0x6C && sizeof(DialogDescription) == 128);

/// A message box in full. The plug-in only ever sets its owner.
struct MessageDescription {
  uint64_t size = sizeof(MessageDescription);
  WindowHandle owner = WindowHandle::None;
  std::array<std::byte, 200> content{};
};
static_assert(sizeof(MessageDescription) == 216);

}  // namespace foliant
