#include "standalone/app/menus.h"

#include <algorithm>

#include "standalone/atom_table.h"

namespace foliant::standalone {
namespace {

/// The entries of an item, behind the interfaces of a bar and of the application menu.
class MenuBar final : public ComObject<ICommandBar, IApplicationMenu> {
 public:
  explicit MenuBar(ComPtr<MenuItem> items) : items_(std::move(items)) {}

  HRESULT FindItem(Atom command, ICommandItem** item) override {
    return GiveObject(item, items_->Find(AtomName(command)));
  }

  HRESULT InsertItem(Atom command, int32_t position, uint32_t flags, uint32_t mask,
                     ICommandItem** item) override {
    return items_->InsertItem(command, position, flags, mask, nullptr, item);
  }

  HRESULT GetItems(ICommandItem** items) override { return GiveObject(items, items_); }

 private:
  ComPtr<MenuItem> items_;
};

void AddFileCommands(MenuItem& menu) {
  for (const auto* name : {u"cmd.open", u"cmd.saveAs", u"cmd.export"}) menu.Insert(name);
}

}  // namespace

MenuItem::MenuItem(std::u16string_view name, const std::vector<std::u16string>& entries)
    : name_(name) {
  for (const std::u16string& entry : entries) Insert(entry);
}

std::vector<std::u16string> MenuItem::Entries() const {
  std::vector<std::u16string> names;
  for (const ComPtr<MenuItem>& item : items_) names.push_back(item->name_);
  return names;
}

int32_t MenuItem::IndexOf(std::u16string_view name) const {
  const auto found =
      std::ranges::find_if(items_, [&](const auto& item) { return item->name_ == name; });
  return found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
}

ComPtr<MenuItem> MenuItem::Find(std::u16string_view name) const {
  const int32_t index = IndexOf(name);
  return index < 0 ? nullptr : items_[index];
}

ComPtr<MenuItem> MenuItem::Insert(std::u16string_view name, int32_t position) {
  const bool within = position >= 0 && position < std::ssize(items_);
  return *items_.insert(within ? items_.begin() + position : items_.end(), MakeCom<MenuItem>(name));
}

HRESULT MenuItem::GetItem(int32_t index, ICommandItem** item) {
  return GiveAt(item, items_, static_cast<size_t>(index));
}

HRESULT MenuItem::GetCount(int32_t* count) {
  return Give(count, static_cast<int32_t>(items_.size()));
}

HRESULT MenuItem::IsSeparator(HostBool* separator) {
  return Give(separator, ToHostBool(name_ == kSeparator));
}

HRESULT MenuItem::GetSubItems(ICommandItem** items) { return GiveObject(items, ComPtr(this)); }

HRESULT MenuItem::InsertItem(Atom command, int32_t position, uint32_t /*flags*/, uint32_t /*mask*/,
                             IUnknown* /*data*/, ICommandItem** item) {
  ComPtr<ICommandItem> unwanted;
  return GiveMade(item ? item : unwanted.Put(),
                  [&] { return Insert(AtomName(command), position); });
}

HRESULT MenuItem::InsertSeparator(int32_t position) {
  return Serve([&] {
    Insert(kSeparator, position);
    return S_OK;
  });
}

HRESULT MenuItem::FindItem(Atom command, uint32_t /*flags*/, int32_t* index) {
  return Give(index, IndexOf(AtomName(command)));
}

HRESULT ContextMenu::GetMenuId(Atom* menu) { return Give(menu, FindAtom(menu_->Name())); }

CommandLayout::CommandLayout(LayoutStyle style, std::u16string_view view)
    : style_(style), view_(InternAtom(view)) {
  if (style == LayoutStyle::Ribbon) {
    AddFileCommands(*applicationMenu_);
    bars_->Insert(u"rbar.convert.export");
  } else {
    AddFileCommands(*bars_->Insert(u"cmdbar.menubar")->Insert(u"cmd.file"));
    AddFileCommands(*bars_->Insert(u"cmdbar.file"));
  }
}

HRESULT CommandLayout::GetApplicationMenu(IApplicationMenu** menu) {
  return GiveNew<MenuBar>(menu, applicationMenu_);
}

HRESULT CommandLayout::GetBar(Atom id, ICommandBar** bar) {
  const ComPtr<MenuItem> items = Bar(AtomName(id));
  return items ? GiveNew<MenuBar>(bar, items) : E_INVALIDARG;
}

HRESULT CommandLayout::IsRibbon(HostBool* ribbon) {
  return Give(ribbon, ToHostBool(style_ == LayoutStyle::Ribbon));
}

}  // namespace foliant::standalone
