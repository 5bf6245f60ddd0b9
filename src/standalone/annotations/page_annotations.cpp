// The annotation side of a page, and of the content builder.

#include "standalone/annotations/annotation.h"
#include "standalone/pdf/content_builder.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

/// Follows the page's annotations until it is cleared, which leaves the page as it is.
class AnnotList final : public ComObject<IAnnotList> {
 public:
  explicit AnnotList(ComPtr<Page> page) : page_(std::move(page)) {}

  HRESULT GetItem(uint32_t index, IAnnot** annot) override {
    // Once cleared, the list refuses every index, which agrees with the count of 0 that it then
    // gives.
    return page_ ? page_->GetAnnot(index, annot) : E_INVALIDARG;
  }
  HRESULT GetCount(uint32_t* count) override {
    return page_ ? page_->GetAnnotCount(count) : Give(count, 0);
  }
  HRESULT Clear() override {
    // Lets go of the page as well, which the list otherwise keeps alive.
    page_.Reset();
    return S_OK;
  }

 private:
  ComPtr<Page> page_;
};

bool ShowsItsValue(pdf_annot* widget) {
  const enum pdf_widget_type type = Call(pdf_widget_type, widget);
  return type == PDF_WIDGET_TYPE_TEXT || type == PDF_WIDGET_TYPE_COMBOBOX ||
         type == PDF_WIDGET_TYPE_LISTBOX;
}

/// Has the engine draw text and choice fields from their values, as a viewer does. Buttons
/// keep theirs, which may be pictures that nothing else holds.
void DropOutdatedAppearances(pdf_page& page) {
  for (pdf_annot* widget = Call(pdf_first_widget, &page); widget;
       widget = Call(pdf_next_widget, widget)) {
    if (!ShowsItsValue(widget)) continue;
    // Deleting the stream only removes the old picture. The request after it is what has the
    // engine draw a new one when EnginePage updates the page.
    Call(pdf_dict_del, Call(pdf_annot_obj, widget), PDF_NAME(AP));
    Call(pdf_annot_request_resynthesis, widget);
  }
}

}  // namespace

bool AsksForFreshAppearances(pdf_document* document) {
  return Call(pdf_to_bool, Lookup(Call(pdf_trailer, document), "Root/AcroForm/NeedAppearances"));
}

// Edited annotations win over those in the PDF, which are read on first use and then kept. The
// reference is to the live list, so do not hold on to an element across an insertion or deletion.
const std::vector<AnnotationRecord>& Page::Annotations() {
  if (Entry().editedAnnotations) return *Entry().editedAnnotations;
  if (!annotations_)
    annotations_ = ReadAnnotations(document_->File()->Get(), Object(), geometry_.fromPdf);
  return *annotations_;
}

std::vector<AnnotationRecord>& Page::EditAnnotations() {
  // The first edit copies the list as read from the PDF; later edits work on that copy. The PDF's
  // own objects are not changed here.
  if (!Entry().editedAnnotations) Entry().editedAnnotations = Annotations();
  return *Entry().editedAnnotations;
}

pdf_page* Page::EnginePage() {
  if (!enginePage_) {
    pdf_document* document = document_->File()->Get();
    // Has to be set before the lines below, which call EnginePage again: with the member still
    // empty, that call would load the page anew and never come to an end.
    enginePage_ = PageRef(
        &Call(pdf_load_page, document, Call(pdf_lookup_page_number, document, Object()))->super);
    if (AsksForFreshAppearances(document)) DropOutdatedAppearances(*EnginePage());
    // Comes after the outdated appearances are dropped, so that this update draws their
    // replacements.
    Call(pdf_update_page, EnginePage());
  }
  return pdf_page_from_fz_page(Engine(), enginePage_.Get());
}

HRESULT Page::GetAnnotCount(uint32_t* count) {
  return Guard([&] { return Give(count, Annotations().size()); });
}

HRESULT Page::GetAnnot(uint32_t index, IAnnot** annot) {
  return Guard([&] {
    // The new object holds a reference to the page and copies the record at this index, so its
    // copy does not follow later edits of the list.
    return index < Annotations().size() ? GiveNew<Annotation>(annot, this, index) : E_INVALIDARG;
  });
}

HRESULT Page::InsertAnnot(Atom kind, const RectD* rect, uint32_t position, IAnnot** annot) {
  if (!rect) return E_POINTER;
  return GiveMade(annot, [&] {
    std::vector<AnnotationRecord>& records = EditAnnotations();
    // A position past the end appends: 9 in a list of three becomes 3.
    position = std::min<size_t>(position, records.size());
    records.insert(records.begin() + position, {.kind = kind, .rect = rect->Normalized()});
    // Made only after the insertion, because the constructor looks up the record at this position
    // and would otherwise copy its neighbour, or find none at the end.
    return MakeCom<Annotation>(this, position);
  });
}

HRESULT Page::DeleteAnnots(uint32_t first, uint32_t count) {
  return Serve([&] {
    std::vector<AnnotationRecord>& records = EditAnnotations();
    // Subtracts instead of adding, since a sum of two 32-bit numbers can wrap: with five records,
    // first 2 and a count of 0xFFFFFFFF would add up to 1 and pass. Deleting nothing at the very
    // end is allowed.
    if (first > records.size() || count > records.size() - first) return E_INVALIDARG;
    records.erase(records.begin() + first, records.begin() + first + count);
    return S_OK;
  });
}

HRESULT Page::GetAnnots(IAnnotList** annots) { return GiveNew<AnnotList>(annots, this); }

// Goes by the record's flags and layer alone. The purpose is ignored, so viewing and any other use
// get the same answer.
HRESULT ContentBuilder::IsAnnotVisible(IDocument* /*document*/, IAnnot* annot, uint32_t /*purpose*/,
                                       HostBool* visible) {
  return annot ? Give(visible, ToHostBool(Annotation::RecordOf(*annot).IsVisible())) : E_POINTER;
}

HRESULT ContentBuilder::GetAnnotFlags(IDocument* /*document*/, IAnnot* annot, uint32_t* flags) {
  return annot ? Give(flags, Annotation::RecordOf(*annot).flags) : E_POINTER;
}

}  // namespace foliant::standalone
