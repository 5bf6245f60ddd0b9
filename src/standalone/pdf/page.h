#pragma once

#include "host/content_services.h"
#include "standalone/pdf/document.h"

namespace foliant::standalone {

/// User space, as this host tells of it, is in points: the PDF's user space times its UserUnit.
struct PageGeometry {
  static PageGeometry Of(pdf_obj* page);

  /// As IPage::GetMatrix.
  Matrix ToUpright() const;

  /// The crop box, normalised.
  RectD box;
  /// Clockwise: 0, 90, 180 or 270.
  int32_t rotation = 0;
  /// From the coordinates that the PDF holds to user space.
  Matrix fromPdf;
};

/// Its content is interpreted when it is first needed.
class Page final : public ComObject<IPage> {
 public:
  Page(ComPtr<Document> document, uint32_t index);

  /// Every page that the plug-in hands back is one of these.
  static Page& From(IPage& page) { return static_cast<Page&>(page); }

  Document& Owner() const { return *document_; }
  uint32_t Index() const { return index_; }
  PageEntry& Entry() const { return document_->Entry(index_); }
  pdf_obj* Object() const { return Entry().object.Get(); }
  const PageGeometry& Geometry() const { return geometry_; }

  const std::vector<AnnotationRecord>& Annotations();
  /// Changes last as long as the document.
  std::vector<AnnotationRecord>& EditAnnotations();
  /// The engine's own view of the page, in which it makes up missing or outdated appearances.
  pdf_page* EnginePage();

  /// The text of the items that `filter`, which may be null, lets through; grouped afresh.
  HRESULT GroupText(IContentFilter* filter, ComPtr<IPageText>& text);

  HRESULT GetBox(BoxKind kind, RectD* box) override;
  HRESULT GetRotation(int32_t* degrees) override;
  HRESULT GetIndex(uint32_t* index) override;
  HRESULT GetMatrix(Matrix* matrix) override;
  HRESULT GetContent(uint32_t access, IContentObject** content) override;
  HRESULT GetText(ITextParams* params, HostBool fresh, IPageText** text) override;
  HRESULT Clip(IClipRegion* region, uint32_t flags, IUnknown* progress) override;

  HRESULT GetAnnotCount(uint32_t* count) override;
  HRESULT GetAnnot(uint32_t index, IAnnot** annot) override;
  HRESULT InsertAnnot(Atom kind, const RectD* rect, uint32_t position, IAnnot** annot) override;
  HRESULT DeleteAnnots(uint32_t first, uint32_t count) override;
  HRESULT GetAnnots(IAnnotList** annots) override;

 private:
  PageContent& LoadContent();
  std::shared_ptr<Recording> Interpret() const;

  ComPtr<Document> document_;
  uint32_t index_;
  PageGeometry geometry_;
  std::shared_ptr<PageContent> content_;
  std::optional<std::vector<AnnotationRecord>> annotations_;
  PageRef enginePage_;
};

/// The form says that its fields' appearances are out of date, so a viewer draws them afresh.
bool AsksForFreshAppearances(pdf_document* document);

}  // namespace foliant::standalone
