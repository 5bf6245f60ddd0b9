#include "plugin/commands/export_view.h"

#include "host/host_links.h"
#include "host/operation_params.h"
#include "host/selection.h"
#include "platform/shell_execute.h"
#include "plugin/converter_errors.h"
#include "plugin/document_checks.h"
#include "plugin/host_files.h"
#include "plugin/messages.h"
#include "plugin/operation/convert_operation.h"
#include "utility/errors/guard.h"

namespace foliant {
namespace {

/// `selection` stays null when nothing is selected.
HRESULT GetSelection(IDocumentView& view, ComPtr<ISelection>& selection) {
  RETURN_IF_FAILED(view.GetSelection(selection.Put()));
  if (selection && Ask(*selection, &ISelection::IsEmpty)) selection.Reset();
  return S_OK;
}

bool CanExportSelection(ISelection* selection, OutputKind kind) {
  if (QueryAs<IContentSelection>(selection) || QueryAs<ITextSelection>(selection) ||
      QueryAs<IAreaSelection>(selection) || QueryAs<IPageRangeSelection>(selection)) {
    return true;
  }
  return QueryAs<IAnnotSelection>(selection) && kind != OutputKind::Xlsx;
}

void OpenOutput(IOperation& operation) {
  const auto file = FindFirstObject<IEditDocument>(operation, ParamSide::Output);
  const U16String path = file ? GetItemPath(*file) : U16String();
  if (!path.empty()) platform::ShellExecuteW({.verb = u"open", .file = std::u16string(path)});
}

HRESULT RunExport(IOperation& operation, IDocument& document, ISelection* selection) {
  RETURN_IF_FAILED(SetOperationObject(operation, ParamSide::Input, &document));
  if (selection) {
    const HostValuePtr option = GetOperationParam(operation, u"Options.Selection");
    RETURN_IF_FAILED(option ? option->SetObject(selection) : E_FAIL);
  }
  RETURN_IF_FAILED(HostLinks::App()->RunOperation(&operation, 0));
  // The file is complete, whether or not it can be shown.
  Guard([&] {
    OpenOutput(operation);
    return S_OK;
  });
  return S_OK;
}

}  // namespace

bool CanExportView(IDocumentView& view, const CommandEntry& command) {
  const ComPtr<IDocument> document = AskObject(view, &IDocumentView::GetDocument);
  if (!document || !MayConvert(*document) || AskObject(*document, &IDocument::GetBlocker)) {
    return false;
  }
  if (command.scope == ExportScope::Document) return true;
  ComPtr<ISelection> selection;
  GetSelection(view, selection);
  return !HasXfaForm(*document) && CanExportSelection(selection.Get(), command.kind);
}

HRESULT ExportView(IDocumentView& view, const CommandEntry& command,
                   const PluginResources& resources) {
  ComPtr<IDocument> document;
  RETURN_IF_FAILED(view.GetDocument(document.Put()));
  if (!document) return S_OK;
  WindowHandle owner = WindowHandle::None;
  HostLinks::App()->GetOwnerWindow(document.Get(), &owner);
  if (!MayConvert(*document)) {
    ShowMessage(Atoms().noPermission, MessageStyle::Warning, owner);
    return kUserCancelled;
  }

  ComPtr<ISelection> selection;
  if (command.scope == ExportScope::Selection) {
    RETURN_IF_FAILED(GetSelection(view, selection));
    if (!selection) return S_OK;
  }

  const HRESULT result = Guard([&] {
    const auto operation = MakeCom<ConvertOperation>(resources, FormatOf(command.kind));
    return RunExport(*operation, *document, selection.Get());
  });
  if (Failed(result) && !IsCancellation(result)) ShowConversionError(result, owner);
  return result;
}

}  // namespace foliant
