#include "plugin/commands/export_commands.h"

#include <algorithm>

#include "host/host_call.h"
#include "host/host_links.h"
#include "host/resource_stream.h"
#include "plugin/plugin_resources.h"

namespace foliant {
namespace {

using A = HostAtoms;
using enum ExportScope;
using enum OutputKind;
using resource_id::kDocxIcons;
using resource_id::kPptxIcons;
using resource_id::kXlsxIcons;

// clang-format off
constexpr CommandEntry kCommands[] = {
  {&A::cmdPdf2pptx,    Pptx, Document,  kPptxIcons,
   &A::namePptx,    &A::nameShortPptx, &A::nameTipPptx,    u"PP"},
  {&A::cmdPdf2docx,    Docx, Document,  kDocxIcons,
   &A::nameDocx,    &A::nameShortDocx, &A::nameTipDocx,    u"WO"},
  {&A::cmdPdf2xlsx,    Xlsx, Document,  kXlsxIcons,
   &A::nameXlsx,    &A::nameShortXlsx, &A::nameTipXlsx,    u"XL"},
  {&A::cmdPdf2pptxSel, Pptx, Selection, kPptxIcons,
   &A::nameSelPptx, &A::nameShortPptx, &A::nameTipSelPptx, nullptr},
  {&A::cmdPdf2docxSel, Docx, Selection, kDocxIcons,
   &A::nameSelDocx, &A::nameShortDocx, &A::nameTipSelDocx, nullptr},
  {&A::cmdPdf2xlsxSel, Xlsx, Selection, kXlsxIcons,
   &A::nameSelXlsx, &A::nameShortXlsx, &A::nameTipSelXlsx, nullptr},
};
// clang-format on

void Describe(ICommand& command, const CommandEntry& entry) {
  const HostAtoms& atoms = Atoms();
  command.SetIcons(LoadCommandIcons(entry.firstIcon, resource_id::kIconSizes).Get());
  command.SetName(HostLinks::LoadUiText(atoms.*entry.name).c_str());
  command.SetShortName(HostLinks::LoadUiText(atoms.*entry.shortName).c_str());
  command.SetTip(HostLinks::LoadUiText(atoms.*entry.tip).c_str());
  command.SetCategory(u"cmdCtg.document");
  command.SetKeyTip(entry.keyTip);
}

}  // namespace

std::span<const CommandEntry> AllCommands() { return kCommands; }

const CommandEntry* FindCommand(Atom id) {
  const auto* found = std::ranges::find_if(
      kCommands, [id](const CommandEntry& entry) { return Atoms().*entry.command == id; });
  return found == std::end(kCommands) ? nullptr : found;
}

Atom CommandOf(OutputKind kind, ExportScope scope) {
  const auto* found = std::ranges::find_if(kCommands, [=](const CommandEntry& entry) {
    return entry.kind == kind && entry.scope == scope;
  });
  return Atoms().*found->command;
}

ComPtr<ICommandManager> GetCommandManager() {
  IUiLib* ui = HostLinks::UiLib();
  return ui ? AskObject(*ui, &IUiLib::GetCommandManager) : nullptr;
}

void RegisterCommands(ICmdHandler* handler) {
  const ComPtr<ICommandManager> manager = GetCommandManager();
  if (!manager) return;
  const ComPtr<ICommandList> list = AskObject(*manager, &ICommandManager::GetCommands);
  if (!list) return;
  for (const CommandEntry& entry : kCommands) {
    ComPtr<ICommand> command;
    list->CreateCommand(Atoms().*entry.command, 0, handler, command.Put());
    if (command) Describe(*command, entry);
  }
}

ComPtr<IImageList> LoadCommandIcons(uint16_t first, uint16_t count) {
  IUiLib* ui = HostLinks::UiLib();
  ComPtr<IImageList> icons = ui ? AskObject(*ui, &IUiLib::CreateImageList) : nullptr;
  if (!icons) return nullptr;
  HRESULT created = S_OK;
  for (uint16_t id = first; id < first + count; ++id) {
    const ComPtr<IStream> png = LoadResourceStream(id, "PNG");
    if (!png) continue;
    ComPtr<IIcon> icon;
    created = ui->CreateImage(png.Get(), icon.Put());
    if (Succeeded(created)) icons->Append(icon.Get(), 0);
  }
  return Succeeded(created) ? icons : nullptr;
}

}  // namespace foliant
