#pragma once

// Commands, and the menus, bars and ribbon groups that show them.

#include "host/interface.h"

namespace foliant {

struct IDocument;
struct ISelection;
struct ICmdHandler;

struct IIcon : IUnknown {};

/// One picture in several sizes.
struct IImageList : IUnknown {
  UNUSED_SLOTS(3, 7);
  virtual HRESULT Append(IIcon* image, uint32_t flags) = 0;  // 10
};

struct ICommand : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetId(Atom* id) = 0;  // 7
  UNUSED_SLOTS(8, 4);
  virtual HRESULT SetIcons(IImageList* icons) = 0;  // 12
  UNUSED_SLOTS(13, 1);
  virtual HRESULT SetName(const char16_t* name) = 0;  // 14
  UNUSED_SLOTS(15, 1);
  virtual HRESULT SetShortName(const char16_t* name) = 0;  // 16
  UNUSED_SLOTS(17, 1);
  virtual HRESULT SetTip(const char16_t* tip) = 0;  // 18
  UNUSED_SLOTS(19, 19);
  virtual HRESULT SetCategory(const char16_t* category) = 0;  // 38
  UNUSED_SLOTS(39, 3);
  /// Null for none.
  virtual HRESULT SetKeyTip(const char16_t* keys) = 0;  // 42
};

struct ICommandList : IUnknown {
  UNUSED_SLOTS(3, 8);
  virtual HRESULT CreateCommand(Atom id, uint32_t flags, ICmdHandler* handler,
                                ICommand** command) = 0;  // 11
};

enum class CommandAspect : uint32_t { State = 1 };

struct ICommandManager : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetCommands(ICommandList** commands) = 0;  // 7
  UNUSED_SLOTS(8, 2);
  /// Makes the host ask the command's handler again.
  virtual HRESULT Invalidate(CommandAspect aspect, Atom command) = 0;  // 10
};

/// An entry of a menu or bar, which is also the list of the entries below it.
struct ICommandItem : IUnknown {
  /// The position after the last entry.
  static constexpr int32_t kAppend = -1;
  /// The flags of an entry that only opens its sub-menu.
  static constexpr uint32_t kSubMenu = 0x300;

  UNUSED_SLOTS(3, 5);
  virtual HRESULT GetItem(int32_t index, ICommandItem** item) = 0;  // 8
  virtual HRESULT GetCount(int32_t* count) = 0;                     // 9
  UNUSED_SLOTS(10, 3);
  virtual HRESULT IsSeparator(HostBool* separator) = 0;  // 13
  UNUSED_SLOTS(14, 1);
  virtual HRESULT GetSubItems(ICommandItem** items) = 0;  // 15
  /// `item` may be null.
  virtual HRESULT InsertItem(Atom command, int32_t position, uint32_t flags, uint32_t mask,
                             IUnknown* data, ICommandItem** item) = 0;  // 16
  UNUSED_SLOTS(17, 2);
  virtual HRESULT InsertSeparator(int32_t position) = 0;  // 19
  UNUSED_SLOTS(20, 6);
  /// Negative when no entry shows the command.
  virtual HRESULT FindItem(Atom command, uint32_t flags, int32_t* index) = 0;  // 26
};

/// A menu bar, a tool bar or a group of the ribbon.
struct ICommandBar : IUnknown {
  UNUSED_SLOTS(3, 39);
  virtual HRESULT FindItem(Atom command, ICommandItem** item) = 0;  // 42
  UNUSED_SLOTS(43, 2);
  /// `item` may be null.
  virtual HRESULT InsertItem(Atom command, int32_t position, uint32_t flags, uint32_t mask,
                             ICommandItem** item) = 0;  // 45
};

/// The menu that stands before the tabs of the ribbon.
struct IApplicationMenu : IUnknown {
  UNUSED_SLOTS(3, 39);
  virtual HRESULT GetItems(ICommandItem** items) = 0;  // 42
};

struct IDocumentView : IUnknown {
  UNUSED_SLOTS(3, 10);
  virtual HRESULT GetDocument(IDocument** document) = 0;  // 13
  UNUSED_SLOTS(14, 2);
  virtual HRESULT GetSelection(ISelection** selection) = 0;  // 16
};

/// A main window of the host.
struct IFrame : IUnknown {
  UNUSED_SLOTS(3, 22);
  virtual HRESULT GetActiveView(IDocumentView** view) = 0;  // 25
};

enum class CommandState : int32_t { Enabled = 0, Disabled = 2 };
enum class CommandReason : int32_t { Invoked = 1 };

/// It has no identifier: the host gets it with each command. `context` is for IHostApp::GetFrame.
struct ICmdHandler : IUnknown {
  UNUSED_SLOTS(3, 2);
  virtual HRESULT UpdateState(ICommand* command, IUnknown* item, IUnknown* context,
                              CommandState* state) = 0;  // 5
  UNUSED_SLOTS(6, 1);
  virtual HRESULT Execute(CommandReason reason, ICommand* command, IUnknown* item,
                          IUnknown* context) = 0;  // 7
  UNUSED_SLOTS(8, 1);
};

}  // namespace foliant
