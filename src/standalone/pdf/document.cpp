/*
 * Answers a host's questions about a document, mostly by making a small COM object for each
 * request. Objects that read on demand hold a reference to the document or its file, so they
 * outlive the host's own reference to the document; those that carry a single value copy it and
 * depend on neither. Fonts, images and forms are looked up by id in the shared PdfFile, and an
 * unknown id gives E_INVALIDARG. Changes to pages live in the Document's entries, not in the
 * objects made here.
 */
#include "standalone/pdf/document.h"

#include "platform/locations.h"
#include "standalone/pdf/content_item.h"
#include "standalone/pdf/content_object.h"
#include "standalone/pdf/page.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

// Holds the document by ComPtr, so the list stays usable after the host has released the document.
class PageList final : public ComObject<IPageList> {
 public:
  explicit PageList(Document* document) : document_(document) {}

  HRESULT GetCount(uint32_t* count) override { return Give(count, document_->PageCount()); }
  // Makes a new Page on every call, so asking twice for one index gives two objects over the same
  // document. The index is checked here because Document::Entry doesn't check it.
  HRESULT GetPage(uint32_t index, IPage** page) override {
    return index < document_->PageCount() ? GiveNew<Page>(page, document_, index) : E_INVALIDARG;
  }

 private:
  ComPtr<Document> document_;
};

class DocFont final : public ComObject<IDocFont> {
 public:
  explicit DocFont(std::string name) : name_(std::move(name)) {}

  HRESULT GetName(BSTR* name) override { return GiveUtf8(name, name_); }
  HRESULT GetAltName(BSTR* name) override { return GetName(name); }

 private:
  std::string name_;
};

// Shares the file rather than the document: the name needs nothing else, and the document's pages
// can be freed meanwhile.
class SourceInfo final : public ComObject<IDocSourceInfo> {
 public:
  explicit SourceInfo(std::shared_ptr<PdfFile> file) : file_(std::move(file)) {}

  HRESULT GetName(BSTR* name) override { return GiveUtf8(name, file_->Name()); }

 private:
  std::shared_ptr<PdfFile> file_;
};

class DocForm final : public ComObject<IDocForm> {
 public:
  explicit DocForm(FormKind kind) : kind_(kind) {}

  HRESULT GetKind(FormKind* kind) override { return Give(kind, kind_); }

 private:
  FormKind kind_;
};

// Tests for XFA before fields, because an XFA form may list ordinary fields as well: a catalog
// with both AcroForm/XFA and AcroForm/Fields counts as XFA, dynamic if NeedsRendering is true and
// static otherwise. Missing keys read as null, false or length 0, so a file without a form ends at
// None. Damage may raise EngineError, which the caller must catch.
FormKind ReadFormKind(pdf_document* document) {
  pdf_obj* catalog = Lookup(Call(pdf_trailer, document), "Root");
  if (Lookup(catalog, "AcroForm/XFA")) {
    const bool isDynamic = Call(pdf_to_bool, Lookup(catalog, "NeedsRendering"));
    return isDynamic ? FormKind::DynamicXfa : FormKind::StaticXfa;
  }
  const bool hasFields = Call(pdf_array_len, Lookup(catalog, "AcroForm/Fields")) > 0;
  return hasFields ? FormKind::Fields : FormKind::None;
}

}  // namespace

HRESULT Document::GetPages(IPageList** pages) { return GiveNew<PageList>(pages, this); }

HRESULT Document::GetBlocker(IUnknown** blocker) { return Give(blocker, nullptr); }

// The arguments that say what is asked are ignored: the answer is always the file's permission to
// copy, as kPermissionGranted or 0.
HRESULT Document::CheckPermission(PermissionTarget /*target*/, Permission /*permission*/,
                                  uint32_t /*flags*/, int32_t* answer) {
  const bool mayCopy = pdf_has_permission(Engine(), file_->Get(), FZ_PERMISSION_COPY);
  return Give(answer, mayCopy ? kPermissionGranted : 0);
}

HRESULT Document::GetDocForm(IDocForm** form) {
  return GiveMade(form, [&] {
    FormKind kind = FormKind::None;
    // If the engine fails while reading, `kind` keeps its initial None, so a damaged catalog is
    // reported as having no form and the call still succeeds.
    Attempt([&] { kind = ReadFormKind(file_->Get()); });
    return MakeCom<DocForm>(kind);
  });
}

HRESULT Document::GetFont(ResourceId id, IDocFont** font) {
  if (!file_->Fonts().Find(id)) return E_INVALIDARG;
  // The name is copied into a string that DocFont owns, so the font object needs neither the
  // document nor its file afterwards.
  return ServeCancellable(
      [&] { return GiveNew<DocFont>(font, std::string(file_->Fonts().OutputName(id))); });
}

HRESULT Document::GetFolder(BSTR* folder) {
  // Not the file's own folder, which may be read-only or have a very long name.
  return Guard([&] { return GiveText(folder, platform::GetTempPath()); });
}

HRESULT Document::GetImage(ResourceId id, IImage** image) {
  const ImageInfo* info = file_->FindImage(id);
  return info ? GiveMade(image, [&] { return MakeImage(*info); }) : E_INVALIDARG;
}

HRESULT Document::GetForm(ResourceId id, IForm** form) {
  const std::optional<RecordedForm> found = file_->FindForm(id);
  if (!found) return E_INVALIDARG;
  // The form is given this document along with its recording and content.
  return GiveMade(form, [&] { return MakeForm({this, found->recording, found->content}); });
}

HRESULT Document::ResolveReference(IAnnotFormRef* /*reference*/, IReferencedObject** /*object*/) {
  // This host hands out appearances themselves, so no reference can be one of its own.
  return E_INVALIDARG;
}

HRESULT Document::GetSourceInfo(IDocSourceInfo** info) { return GiveNew<SourceInfo>(info, file_); }

}  // namespace foliant::standalone
