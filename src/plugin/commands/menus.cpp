#include "plugin/commands/menus.h"

#include <algorithm>
#include <array>

#include "host/host_call.h"

namespace foliant {
namespace {

/// In the order in which menus show them.
constexpr std::array kAllKinds{OutputKind::Docx, OutputKind::Xlsx, OutputKind::Pptx};
constexpr std::array kAnnotationKinds{OutputKind::Docx, OutputKind::Pptx};

int32_t IndexOf(ICommandItem& list, Atom command) {
  int32_t index = -1;
  list.FindItem(command, 0, &index);
  return index;
}

ComPtr<ICommandItem> ItemAt(ICommandItem& list, int32_t index) {
  ComPtr<ICommandItem> item;
  if (index >= 0 && index < Ask(list, &ICommandItem::GetCount)) list.GetItem(index, item.Put());
  return item;
}

bool IsSeparatorAt(ICommandItem& list, int32_t index) {
  const ComPtr<ICommandItem> item = ItemAt(list, index);
  return item && Ask(*item, &ICommandItem::IsSeparator) != kHostFalse;
}

bool IsSeparatorBefore(ICommandItem& list, int32_t position) {
  return IsSeparatorAt(list, position - 1);
}

bool IsSeparatorAfter(ICommandItem& list, int32_t position) {
  return IsSeparatorAt(list, position + 1);
}

/// After the commands that make something of the selection, or else near the end.
int32_t ChooseExportPosition(ICommandItem& list) {
  const HostAtoms& atoms = Atoms();
  for (const Atom before : {atoms.cmdCreateNewDocFromSel, atoms.cmdCreateStampFromSel}) {
    if (const int32_t index = IndexOf(list, before); index >= 0) return index + 1;
  }
  if (const int32_t index = IndexOf(list, atoms.cmdProps); index >= 0) return index;
  return std::max(Ask(list, &ICommandItem::GetCount) - 1, 0);
}

ComPtr<ICommandItem> InsertExportEntry(ICommandItem& list) {
  int32_t position = ChooseExportPosition(list);
  const bool separatorBefore = IsSeparatorBefore(list, position);
  const bool separatorAfter = IsSeparatorAfter(list, position);
  if (!separatorBefore) list.InsertSeparator(position++);
  ComPtr<ICommandItem> entry;
  list.InsertItem(Atoms().cmdExport, position++, ICommandItem::kSubMenu, ICommandItem::kSubMenu,
                  nullptr, entry.Put());
  if (!separatorAfter) list.InsertSeparator(position);
  return entry;
}

ComPtr<ICommandItem> FindTarget(ICommandItem& list, MenuTarget target) {
  if (target == MenuTarget::List) return &list;
  if (const int32_t index = IndexOf(list, Atoms().cmdExport); index >= 0) {
    return ItemAt(list, index);
  }
  return target == MenuTarget::NewExportEntry ? InsertExportEntry(list) : nullptr;
}

void InsertDocumentCommands(const ComPtr<ICommandItem>& list, MenuTarget target) {
  InsertSelectionCommands(list.Get(), ExportScope::Document, kAllKinds, target);
}

ComPtr<ICommandBar> FindBar(ICmdLayoutEvent& layout, Atom id) {
  ComPtr<ICommandBar> bar;
  layout.GetBar(id, bar.Put());
  return bar;
}

/// What opens under a command of a bar.
ComPtr<ICommandItem> FindSubMenu(ICmdLayoutEvent& layout, Atom barId, Atom command) {
  ComPtr<ICommandItem> item;
  if (const ComPtr<ICommandBar> bar = FindBar(layout, barId)) bar->FindItem(command, item.Put());
  return item ? AskObject(*item, &ICommandItem::GetSubItems) : nullptr;
}

void PlaceInRibbon(ICmdLayoutEvent& layout) {
  if (const auto menu = AskObject(layout, &ICmdLayoutEvent::GetApplicationMenu)) {
    InsertDocumentCommands(AskObject(*menu, &IApplicationMenu::GetItems), MenuTarget::ExportEntry);
  }
  const ComPtr<ICommandBar> group = FindBar(layout, Atoms().rbarConvertExport);
  if (!group) return;
  for (const OutputKind kind : kAllKinds) {
    group->InsertItem(CommandOf(kind, ExportScope::Document), ICommandItem::kAppend, 0, 0, nullptr);
  }
}

void PlaceInMenus(ICmdLayoutEvent& layout) {
  const HostAtoms& atoms = Atoms();
  InsertDocumentCommands(FindSubMenu(layout, atoms.cmdbarMenubar, atoms.cmdFile),
                         MenuTarget::ExportEntry);
  InsertDocumentCommands(FindSubMenu(layout, atoms.cmdbarFile, atoms.cmdExport), MenuTarget::List);
}

std::span<const OutputKind> KindsForMenu(Atom menu, ICommandItem& items) {
  const HostAtoms& atoms = Atoms();
  const std::array contentMenus{atoms.menuPageThumbnailsViewItem, atoms.menuContentsViewItem,
                                atoms.menuToolEditContent, atoms.menuToolSelectText,
                                atoms.menuSnapshot};
  if (std::ranges::count(contentMenus, menu) > 0) return kAllKinds;
  if (menu == atoms.menuCommentsViewItem || menu == atoms.menuToolEditAnnots ||
      IndexOf(items, atoms.cmdCommentsFlattenSel) >= 0) {
    return kAnnotationKinds;
  }
  return {};
}

}  // namespace

void PlaceInLayout(ICmdLayoutEvent& layout) {
  if (Ask(layout, &ICmdLayoutEvent::GetViewId) != Atoms().mainView) return;
  if (Ask(layout, &ICmdLayoutEvent::IsRibbon)) {
    PlaceInRibbon(layout);
  } else {
    PlaceInMenus(layout);
  }
}

void PlaceInContextMenu(IContextMenuEvent& menu) {
  const ComPtr<ICommandItem> items = AskObject(menu, &IContextMenuEvent::GetItems);
  if (!items) return;
  InsertSelectionCommands(items.Get(), ExportScope::Selection,
                          KindsForMenu(Ask(menu, &IContextMenuEvent::GetMenuId), *items),
                          MenuTarget::NewExportEntry);
}

bool InsertSelectionCommands(ICommandItem* list, ExportScope scope,
                             std::span<const OutputKind> kinds, MenuTarget target) {
  if (!list || kinds.empty()) return false;
  const ComPtr<ICommandItem> menu = FindTarget(*list, target);
  if (!menu) return false;
  for (const OutputKind kind : kinds) {
    const Atom command = CommandOf(kind, scope);
    if (IndexOf(*menu, command) >= 0) continue;
    menu->InsertItem(command, ICommandItem::kAppend, 0, 0, nullptr, nullptr);
  }
  return true;
}

}  // namespace foliant
