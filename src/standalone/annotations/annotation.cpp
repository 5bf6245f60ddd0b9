#include "standalone/annotations/annotation.h"

#include <algorithm>

#include "standalone/annotations/annotation_parts.h"
#include "standalone/pdf/content_object.h"
#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

bool IsSameObject(pdf_obj* a, pdf_obj* b) {
  return a && b && Call(pdf_resolve_indirect_chain, a) == Call(pdf_resolve_indirect_chain, b);
}

/// A window and its note should name each other, but often only one does.
bool IsWindowOf(const AnnotationRecord& window, const AnnotationRecord& note) {
  bool related = false;
  if (!window.Is(u"Popup") || !note.IsMarkup()) return false;
  Attempt([&] {
    pdf_obj* parent = Lookup(window.object.Get(), "Parent");
    related = parent ? IsSameObject(parent, note.object.Get())
                     : IsSameObject(Lookup(note.object.Get(), "Popup"), window.object.Get());
  });
  return related;
}

/// Null when the annotation has none for its present state.
pdf_obj* NormalAppearance(pdf_obj* annot) {
  pdf_obj* normal = Lookup(annot, "AP/N");
  if (!Call(pdf_is_stream, normal)) normal = Call(pdf_dict_get, normal, Lookup(annot, "AS"));
  return Call(pdf_is_stream, normal) ? normal : nullptr;
}

/// Shows the objects that the engine has made up for an annotation, beside those of the file.
class MadeUpObjects {
 public:
  explicit MadeUpObjects(pdf_annot* annot) : annot_(annot) {
    Call(pdf_annot_push_local_xref, annot);
  }
  MadeUpObjects(const MadeUpObjects&) = delete;
  MadeUpObjects& operator=(const MadeUpObjects&) = delete;
  ~MadeUpObjects() { pdf_annot_pop_local_xref(Engine(), annot_); }

 private:
  pdf_annot* annot_;
};

pdf_annot* FindEngineAnnot(Page& page, const AnnotationRecord& record) {
  const bool isWidget = record.Is(u"Widget");
  pdf_annot* annot = Call(isWidget ? pdf_first_widget : pdf_first_annot, page.EnginePage());
  while (annot && !IsSameObject(Call(pdf_annot_obj, annot), record.object.Get())) {
    annot = Call(isWidget ? pdf_next_widget : pdf_next_annot, annot);
  }
  return annot;
}

/// A viewer draws notes, marks and filled-in fields that come without an appearance, and redraws
/// every field of a form that says that its appearances are out of date.
bool NeedsMadeUpAppearance(Page& page, const AnnotationRecord& record) {
  pdf_obj* object = record.object.Get();
  if (record.Is(u"Widget") && AsksForFreshAppearances(page.Owner().File()->Get())) return true;
  // Once the engine has made one up, the annotation names it, but it lies outside the file.
  pdf_obj* normal = Lookup(object, "AP/N");
  if (Call(pdf_is_stream, normal) || Call(pdf_is_dict, normal)) return false;
  return record.IsMarkup() ||
         (record.Is(u"Widget") && Call(pdf_dict_get_inheritable, object, PDF_NAME(V)));
}

/// The engine moves an annotation whose appearance it makes up to where that appearance draws, as
/// a viewer shows it: a note to the size of its icon, a mark or a drawing to what it marks or
/// draws, whatever rectangle the file gives. An appearance that draws nothing leaves it in place.
void TakeMadeUpRect(const Page& page, AnnotationRecord& record) {
  const fz_rect drawn = Call(pdf_to_rect, Lookup(record.object.Get(), "Rect"));
  if (fz_is_empty_rect(drawn) || fz_is_infinite_rect(drawn)) return;
  record.rect = page.Geometry().fromPdf.MapBoundsD(ToRect(drawn));
}

ComPtr<IAnnotForm> ReadAppearance(Page& page, AnnotationRecord& record) {
  std::optional<MadeUpObjects> madeUp;
  if (record.object && NeedsMadeUpAppearance(page, record)) {
    if (pdf_annot* annot = FindEngineAnnot(page, record)) madeUp.emplace(annot);
  }
  pdf_obj* stream = NormalAppearance(record.object.Get());
  if (stream && madeUp) TakeMadeUpRect(page, record);
  return stream ? RecordAppearance(page.Owner(), stream) : nullptr;
}

}  // namespace

HRESULT Annotation::GetKind(Atom* kind) { return Give(kind, record_.kind); }

HRESULT Annotation::IsMarkup(HostBool* markup) {
  return Give(markup, ToHostBool(record_.IsMarkup()));
}

HRESULT Annotation::GetHandler(IAnnotHandler** handler) {
  return GiveObject(handler, ComPtr<IAnnotHandler>(this));
}

HRESULT Annotation::GetParent(IAnnot** parent) {
  return GiveMade(parent, [&] {
    return FindOnPage([&](const AnnotationRecord& other) { return IsWindowOf(record_, other); });
  });
}

HRESULT Annotation::GetPopup(IAnnot** popup) {
  return GiveMade(popup, [&] {
    return record_.IsMarkup() ? FindOnPage([&](const AnnotationRecord& other) {
      return IsWindowOf(other, record_);
    })
                              : nullptr;
  });
}

HRESULT Annotation::GetPageIndex(uint32_t* page) { return Give(page, page_->Index()); }

HRESULT Annotation::GetIndex(uint32_t* index) { return Give(index, index_); }

HRESULT Annotation::GetRect(RectD* rect) {
  const RectD& box = record_.rect;
  return Give(rect, {box.left, box.bottom, box.right, box.top});
}

HRESULT Annotation::GetDate(BSTR* date) { return GiveUtf8(date, record_.date); }

HRESULT Annotation::GetActions(uint32_t trigger, IActionList** actions) {
  return GiveMade(
      actions, [&] { return trigger == kOnActivate ? MakeActionList(record_.actions) : nullptr; });
}

HRESULT Annotation::GetData(IAnnotData** data) {
  return GiveMade(data, [&] { return MakeAnnotData(record_); });
}

HRESULT Annotation::SetData(IAnnotData* data) {
  return Serve([&] {
    if (!data) return E_POINTER;
    page_->EditAnnotations().at(index_) = record_ = standalone::RecordOf(*data);
    return S_OK;
  });
}

HRESULT Annotation::GetAppearance(IAnnot* annot, IContentBuilder* /*builder*/,
                                  IUnknown** appearance) {
  return ServeCancellable([&] {
    if (!annot) return E_POINTER;
    ComPtr<IAnnotForm> form;
    // Its rectangle follows the appearance, for those who ask it next.
    Attempt([&] { form = ReadAppearance(*page_, static_cast<Annotation&>(*annot).record_); });
    return form.CopyTo(appearance);
  });
}

ComPtr<IAnnot> Annotation::FindOnPage(FunctionRef<bool(const AnnotationRecord&)> matches) const {
  const std::vector<AnnotationRecord>& records = page_->Annotations();
  const auto found = std::ranges::find_if(records, matches);
  return found == records.end() ? nullptr : MakeCom<Annotation>(page_, found - records.begin());
}

}  // namespace foliant::standalone
