/*
 * Opens the operation's input through a host operation of its own, refuses what may not be
 * converted, and sets the job's document. The checks and the registration use the opened document,
 * which stays in `source` even when the job goes on with one made from its selected areas.
 */
#include "plugin/operation/source_document.h"

#include "host/host_links.h"
#include "host/operation_params.h"
#include "plugin/converter_errors.h"
#include "plugin/document_checks.h"
#include "plugin/operation/selection_document.h"

namespace foliant {
namespace {

HRESULT OpenInput(IOperation& operation, ComPtr<IDocument>& document) {
  const ComPtr<IOperation> open = CreateHostOperation(u"op.openDoc");
  if (!open) return E_FAIL;
  RETURN_IF_FAILED(
      CopyParamValue(GetOperationParam(operation, u"Input"), GetOperationParam(*open, u"Input")));
  RETURN_IF_FAILED(open->Run(0, 0, nullptr));
  document = GetOutputDocument(*open);
  return document ? S_OK : E_INVALIDARG;
}

}  // namespace

HRESULT OpenSourceDocument(IOperation& operation, Job& job, SourceDocument& source) {
  RETURN_IF_FAILED(OpenInput(operation, source.opened));
  IDocument& document = *source.opened;
  const SelectionMode mode = job.selection.mode;
  // A document with an XFA form is refused only when a part of it is selected; as a whole it
  // passes this check.
  if (mode != SelectionMode::WholeDocument && HasXfaForm(document)) return kErrorXfaNotSupported;
  // Asked of this document, since one that is made from its pages need not be protected.
  if (!MayConvert(document)) return kErrorNoPermission;
  HostLinks::App()->RegisterDocument(&document, source.registered.Put());

  job.sourceDocument = source.opened;
  if (mode != SelectionMode::AreaSelection) return S_OK;
  RETURN_IF_FAILED(FailAs(E_INVALIDARG, BuildSelectionDocument(document, job, job.sourceDocument)));
  // Must follow the build, which still reads the selected pages and areas. They refer to the
  // opened document and would not fit the new one, whose pages are numbered afresh.
  job.selection = {.mode = SelectionMode::WholeDocument};
  return S_OK;
}

}  // namespace foliant
