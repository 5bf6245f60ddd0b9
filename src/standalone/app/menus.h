#pragma once

// Menus, bars and the ribbon, as plain lists of the names of commands.

#include <string>
#include <string_view>
#include <vector>

#include "host/events.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// An entry and the entries below it.
class MenuItem final : public ComObject<ICommandItem> {
 public:
  static constexpr std::u16string_view kSeparator = u"-";

  explicit MenuItem(std::u16string_view name, const std::vector<std::u16string>& entries = {});

  const std::u16string& Name() const { return name_; }
  /// The names of the entries below this one.
  std::vector<std::u16string> Entries() const;
  /// Null when there is no such entry.
  ComPtr<MenuItem> Find(std::u16string_view name) const;
  /// A position that is negative or past the end appends.
  ComPtr<MenuItem> Insert(std::u16string_view name, int32_t position = kAppend);

  HRESULT GetItem(int32_t index, ICommandItem** item) override;
  HRESULT GetCount(int32_t* count) override;
  HRESULT IsSeparator(HostBool* separator) override;
  HRESULT GetSubItems(ICommandItem** items) override;
  HRESULT InsertItem(Atom command, int32_t position, uint32_t flags, uint32_t mask, IUnknown* data,
                     ICommandItem** item) override;
  HRESULT InsertSeparator(int32_t position) override;
  HRESULT FindItem(Atom command, uint32_t flags, int32_t* index) override;

 private:
  int32_t IndexOf(std::u16string_view name) const;

  std::u16string name_;
  std::vector<ComPtr<MenuItem>> items_;
};

/// A menu that is about to open, as the plug-in hears of it.
class ContextMenu final : public ComObject<IContextMenuEvent> {
 public:
  explicit ContextMenu(ComPtr<MenuItem> menu) : menu_(std::move(menu)) {}

  HRESULT GetMenuId(Atom* menu) override;
  HRESULT GetItems(ICommandItem** items) override { return GiveObject(items, menu_); }

 private:
  ComPtr<MenuItem> menu_;
};

enum class LayoutStyle { Ribbon, Menus };

/// The commands of one view, which starts with the host's own entries.
class CommandLayout final : public ComObject<ICmdLayoutEvent> {
 public:
  explicit CommandLayout(LayoutStyle style, std::u16string_view view = u"mainView");

  /// The menu before the tabs of the ribbon.
  MenuItem& ApplicationMenu() const { return *applicationMenu_; }
  /// A bar or a group of the ribbon; null when the layout has none of that name.
  ComPtr<MenuItem> Bar(std::u16string_view name) const { return bars_->Find(name); }

  HRESULT GetViewId(Atom* view) override { return Give(view, view_); }
  HRESULT GetApplicationMenu(IApplicationMenu** menu) override;
  HRESULT GetBar(Atom id, ICommandBar** bar) override;
  HRESULT IsRibbon(HostBool* ribbon) override;

 private:
  LayoutStyle style_;
  Atom view_;
  ComPtr<MenuItem> applicationMenu_ = MakeCom<MenuItem>(u"");
  ComPtr<MenuItem> bars_ = MakeCom<MenuItem>(u"");
};

}  // namespace foliant::standalone
