/*
 * Declares how the plug-in hears of host events and what it can ask of them. A listener is
 * subscribed for one atom per call; OnEvent hands it bare IUnknown pointers, so it tells events
 * apart by the atom and then queries the data or the sender for the interface declared here.
 */
#pragma once

#include "host/commands.h"

namespace foliant {

struct IEventListener : IDispatch {
  static constexpr GUID kIid = MakeGuid("8D00937C-06B9-4B5C-9A94-A7E046336B01");

  /// Every event comes with both objects.
  virtual HRESULT OnEvent(Atom event, IUnknown* data, IUnknown* sender) = 0;  // 7
};

struct IEventServer : IUnknown {
  UNUSED_SLOTS(3, 9);
  virtual HRESULT Subscribe(Atom event, IEventListener* listener, uint32_t flags) = 0;  // 12
};

/// The sender of "e.customizeCmdLayout".
struct ICmdLayoutEvent : IUnknown {
  static constexpr GUID kIid = MakeGuid("4C1F6B52-8A37-4E09-9D64-27B0E5A3C871");

  // The macro takes the first slot and a count: 3 + 8 = 11, the slot of GetViewId.
  UNUSED_SLOTS(3, 8);
  virtual HRESULT GetViewId(Atom* view) = 0;  // 11
  UNUSED_SLOTS(12, 3);
  virtual HRESULT GetApplicationMenu(IApplicationMenu** menu) = 0;  // 15
  UNUSED_SLOTS(16, 5);
  virtual HRESULT GetBar(Atom id, ICommandBar** bar) = 0;  // 21
  virtual HRESULT IsRibbon(HostBool* ribbon) = 0;          // 22
};

/// The data of "e.beforeShowContextMenu".
struct IContextMenuEvent : IUnknown {
  static constexpr GUID kIid = MakeGuid("B83D07E9-52C6-4F1A-8E25-D94A6C10F3B7");

  UNUSED_SLOTS(3, 12);
  virtual HRESULT GetMenuId(Atom* menu) = 0;           // 15
  virtual HRESULT GetItems(ICommandItem** items) = 0;  // 16
};

}  // namespace foliant
