/*
 * Puts a redaction annotation over the visible box of each page and then has the host's redaction
 * operation apply these marks. RedactAllPages creates the operation first, since MarkPage's result
 * for each page is appended to its "Input" as the loop goes on. ApplyMarks runs once, after the
 * last page, so nothing is applied unless all pages could be marked. The marks go straight into
 * the given document, so a failure or a cancel halfway leaves those already inserted.
 */
#include "plugin/operation/redact_pages.h"

#include "host/annotation.h"
#include "host/content_services.h"
#include "host/host_links.h"
#include "host/operation_params.h"
#include "plugin/option_keys.h"

namespace foliant {
namespace {

/// The shares of the progress.
constexpr double kMarkingWeight = 0.2;
// Adds up to 1 with the share of the marking, so a change to one needs a change to the other.
constexpr double kApplyingWeight = 0.8;

/// The "Flags" of "op.document.redact": only the redactions of its "Input".
constexpr int32_t kRedactInputOnly = 1;

HRESULT CoverWithQuad(IAnnot& annot, const RectD& box) {
  ComPtr<IQuadList> quads;
  RETURN_IF_FAILED(HostLinks::CoreLib()->CreateQuadList(quads.Put()));
  if (!quads) return E_OUTOFMEMORY;
  const Quad quad = Quad::FromRect(box.As<float>().Normalized());
  RETURN_IF_FAILED(quads->Insert(&quad, 1, kAtEnd));

  // The quads are set on the annotation's data, which is then handed back with SetData.
  const ComPtr<IAnnotData> data = AskObject(annot, &IAnnot::GetData);
  const ComPtr<IRedactSupport> redaction = QueryAs<IRedactSupport>(data.Get());
  if (!redaction) return E_NOINTERFACE;
  RETURN_IF_FAILED(redaction->SetQuads(quads.Get()));
  return annot.SetData(data.Get());
}

HRESULT MarkPage(IPageList& pages, uint32_t index, ComPtr<IAnnot>& mark) {
  Atom kind = 0;
  RETURN_IF_FAILED(HostLinks::AtomLib()->GetAtom("Redact", &kind));
  ComPtr<IPage> page;
  RETURN_IF_FAILED(pages.GetPage(index, page.Put()));
  if (!page) return E_FAIL;
  RectD box;
  RETURN_IF_FAILED(page->GetBox(BoxKind::Visible, &box));
  RETURN_IF_FAILED(page->InsertAnnot(kind, &box, kAtEnd, mark.Put()));
  return mark ? CoverWithQuad(*mark, box) : E_FAIL;
}

HRESULT ApplyMarks(IOperation& redact, const Progress& progress) {
  const HostValuePtr options = GetOperationParam(redact, option_key::kOptions);
  if (!options) return E_FAIL;
  const Progress applying = progress.Sub(kApplyingWeight, 1);
  const bool shown = applying.Get() != nullptr;
  RETURN_IF_FAILED(options->SetChildInt(u"Flags", kRedactInputOnly));
  RETURN_IF_FAILED(options->SetChildObject(option_key::kProgress, applying.Get()));
  RETURN_IF_FAILED(options->SetChildBool(option_key::kSubProgress, ToHostBool(shown)));

  const uint32_t unseen = run_flags::kNoUndo | run_flags::kSilent;
  const HRESULT applied = redact.Run(run_flags::kNoPrompts | (shown ? 0 : unseen), 0, nullptr);
  // Asked before the result of the run is looked at, so that a cancel is reported as such and not
  // as whatever failure the interrupted run returned.
  RETURN_IF_FAILED(progress.CheckProgressCancel());
  return applied;
}

}  // namespace

HRESULT RedactAllPages(IDocument* document, const Progress& progress) {
  if (!document) return E_INVALIDARG;
  ComPtr<IPageList> pages;
  uint32_t count = 0;
  RETURN_IF_FAILED(document->GetPages(pages.Put()));
  if (pages) RETURN_IF_FAILED(pages->GetCount(&count));
  // A document without pages, or without a page list, counts as done, and no operation is created
  // for it.
  if (count == 0) return S_OK;
  const ComPtr<IOperation> redact = CreateHostOperation(u"op.document.redact");
  if (!redact) return E_FAIL;

  const Progress marking = progress.Sub(kMarkingWeight, count);
  for (uint32_t index = 0; index < count; ++index) {
    RETURN_IF_FAILED(marking.Advance(index + 1));
    // A page that stays readable must not pass for redacted.
    ComPtr<IAnnot> mark;
    RETURN_IF_FAILED(MarkPage(*pages, index, mark));
    IUnknown* const input[] = {mark.Get()};
    // Append keeps the marks of the earlier pages: after the third page the input holds three.
    RETURN_IF_FAILED(SetOperationObjects(*redact, ParamSide::Input, input, ListUpdate::Append));
  }
  return ApplyMarks(*redact, progress);
}

}  // namespace foliant
