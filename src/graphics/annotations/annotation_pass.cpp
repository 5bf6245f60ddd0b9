/*
 * Walks the annotations of a page and hands those that belong to the current pass to an
 * AppearanceWriter. WriteAnnotations starts an AnnotationWalk, whose Visit filters by kind, pass,
 * selection and visibility, and whose Write resolves the appearance, places it and calls the
 * writer. The link of the annotation being written travels through the page's curHyperlink. A
 * failed HRESULT from the writer ends the walk, while an annotation that cannot be read is
 * skipped.
 */
#include "graphics/annotations/annotation_pass.h"

#include <algorithm>

#include "graphics/annotations/annotation_kinds.h"
#include "graphics/annotations/links.h"

namespace foliant {
namespace {

constexpr double kPassWeight = 0.2;

/// Null when the annotation has no appearance, or one that cannot be resolved.
ComPtr<IAnnotForm> FindForm(Job& job, IAnnot& annot) {
  const ComPtr<IAnnotHandler> handler = AskObject(annot, &IAnnot::GetHandler);
  ComPtr<IUnknown> appearance;
  if (!handler ||
      !Answered(handler->GetAppearance(&annot, job.contentBuilder.Get(), appearance.Put())))
    return nullptr;

  ComPtr<IAnnotForm> form = QueryAs<IAnnotForm>(appearance.Get());
  const ComPtr<IAnnotFormRef> reference = QueryAs<IAnnotFormRef>(appearance.Get());
  // The handler may give the form itself or a reference to it. An appearance that is neither ends
  // here as null.
  if (form || !reference) return form;
  ComPtr<IReferencedObject> object;
  const bool resolved =
      Answered(job.sourceDocument->ResolveReference(reference.Get(), object.Put())) && object &&
      Answered(object->GetForm(kReadContent, form.Put()));
  return resolved ? form : nullptr;
}

/// Stretches the form's box over the annotation's rectangle. Nothing when either has no area.
std::optional<Appearance> Place(const Page& page, IAnnot& annot, IAnnotForm& form) {
  const RectF target = Ask(annot, &IAnnot::GetRect).As<float>().Normalized();
  const Matrix own = Ask(form, &IContentObject::GetMatrix);
  const RectF box = own.MapBounds(Ask(form, &IAnnotForm::GetBBox).As<float>());
  // Both sizes are needed: the box is divided by below, and a target without area would give a
  // matrix that cannot be inverted for the clip.
  if (target.IsEmpty() || box.IsEmpty()) return std::nullopt;

  const double sx = target.Width() / box.Width();
  const double sy = target.Height() / box.Height();
  // The form's own matrix comes first, because box was measured after it. With a box from x = 10
  // to 110 and a target from 100 to 150, sx is 0.5 and the shift 95, so 10 lands on 100 and 110 on
  // 150.
  const Matrix toUser =
      own.Concat({sx, 0, 0, sy, target.left - box.left * sx, target.bottom - box.bottom * sy});
  // The page box is taken back through the inverse, so the clip is in the form's own space, like
  // the content it limits.
  return Appearance{.level = {.content = &form,
                              .matrix = toUser.Concat(page.ToPageSpace()),
                              .clip = toUser.Invert().MapBounds(page.pageBox)},
                    .matrix = toUser.Concat(page.hostMatrix)};
}

class AnnotationWalk {
 public:
  AnnotationWalk(PageState& page, AnnotationPass pass, AppearanceWriter& writer)
      : page_(page), pass_(pass), writer_(writer) {}

  HRESULT Run(uint32_t count) {
    // The highlight pass leaves progress_ as it was constructed and takes no share of the job's
    // progress.
    if (pass_ == AnnotationPass::Others) progress_ = page_.job.progress.Sub(kPassWeight, count);
    for (uint32_t index = 0; index < count; ++index) {
      RETURN_IF_FAILED(page_.job.CheckWrites());
      ComPtr<IAnnot> annot;
      if (Answered(page_.curPage->GetAnnot(index, annot.Put())) && annot)
        RETURN_IF_FAILED(Visit(*annot));
      // Advances for skipped annotations too, since the share was divided by the full count.
      RETURN_IF_FAILED(progress_.Advance(index + 1));
    }
    return S_OK;
  }

 private:
  bool IsSelected(IAnnot& annot) const {
    if (!page_.selection.IsAnnotations()) return true;
    // Without a selection of annotations everything counts as selected; with one, a page that has
    // no record selects nothing. The binary search needs annotationIndexes in ascending order.
    const PageSelection* record = page_.selection.Record();
    return record && std::ranges::binary_search(record->annotationIndexes,
                                                Ask(annot, &IAnnot::GetIndex, kAtEnd));
  }

  HRESULT Visit(IAnnot& annot) {
    const Atom kind = Ask(annot, &IAnnot::GetKind);
    const bool isHighlight = kind == kinds_.highlight;
    const bool marked = isHighlight && writer_.MarksHighlights();
    // Highlights belong to the first pass and other kinds to the second. A highlight that the
    // writer marks itself goes through in both.
    if (isHighlight != (pass_ == AnnotationPass::Highlights) && !marked) return S_OK;
    if (kind == kinds_.popup) {
      // The window stands for its note's text, so it comes along when the note is selected.
      const ComPtr<IAnnot> note = AskObject(annot, &IAnnot::GetParent);
      if (note && (IsSelected(annot) || IsSelected(*note))) writer_.WriteCommentBox(*note);
      return S_OK;
    }
    return IsSelected(annot) && IsAnnotationShown(page_.job, annot) ? Write(annot, marked) : S_OK;
  }

  /// A marked highlight gives its areas in its own pass, and its note in the other.
  HRESULT Write(IAnnot& annot, bool marked) {
    // Done before the appearance is looked for, so a link annotation that draws nothing still gets
    // its region.
    const LinkIndex link =
        page_.job.options.includeLinks ? AddLinkRegionForAnnot(page_, annot) : kNoLink;
    const ComPtr<IAnnotForm> form = FindForm(page_.job, annot);
    const std::optional appearance = form ? Place(page_, annot, *form) : std::nullopt;
    if (!appearance) return S_OK;

    if (marked && pass_ == AnnotationPass::Highlights) {
      if (const ComPtr<IAnnotData> data = AskObject(annot, &IAnnot::GetData))
        writer_.MarkHighlight(*data);
      return S_OK;
    }

    if (!marked) {
      // The writer finds the link on the page, so it must be set before the call, and cleared
      // after it to keep later content from being linked.
      page_.curHyperlink = link;
      RETURN_IF_FAILED(writer_.WriteAppearance(*appearance, progress_));
      page_.curHyperlink = kNoLink;
    }
    // A note with a window gets its box when the walk reaches that window in Visit. Writing it
    // here as well would give two boxes.
    if (!AskObject(annot, &IAnnot::GetPopup)) writer_.WriteCommentBox(annot);
    return S_OK;
  }

  PageState& page_;
  const AnnotationPass pass_;
  AppearanceWriter& writer_;
  // Interned once for the walk, so that checking a kind is a plain comparison of atoms.
  const AnnotationKinds kinds_;
  Progress progress_;
};

}  // namespace

bool IsAnnotationShown(Job& job, IAnnot& annot) {
  IDocument* document = job.sourceDocument.Get();
  // The starting values decide when the host leaves them untouched: an unanswered visibility hides
  // the annotation, and unanswered flags do not.
  HostBool visible = kHostFalse;
  uint32_t flags = 0;
  Answered(
      job.contentBuilder->IsAnnotVisible(document, &annot, IContentBuilder::kForExport, &visible));
  Answered(job.contentBuilder->GetAnnotFlags(document, &annot, &flags));
  return visible && (flags & IContentBuilder::kAnnotHidden) == 0;
}

HRESULT WriteAnnotations(PageState& page, AnnotationPass pass, AppearanceWriter& writer) {
  if (!page.job.options.includeComments) return S_OK;
  uint32_t count = 0;
  RETURN_IF_FAILED(page.curPage->GetAnnotCount(&count));
  return count == 0 ? S_OK : AnnotationWalk(page, pass, writer).Run(count);
}

}  // namespace foliant
