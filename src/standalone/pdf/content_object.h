#pragma once

#include "host/annotation.h"
#include "standalone/pdf/document.h"

namespace foliant::standalone {

/// A content, with all that must stay alive for it.
struct ContentRef {
  static ContentRef RootOf(ComPtr<Document> document, std::shared_ptr<const Recording> recording) {
    const Content* root = &recording->Root();
    return {std::move(document), std::move(recording), root};
  }

  ComPtr<Document> document;
  std::shared_ptr<const Recording> recording;
  const Content* content = nullptr;
};

/// The content of a page, a form or an appearance.
class ContentObject final : public ComObject<IAnnotForm> {
 public:
  explicit ContentObject(ContentRef content)
      : content_(std::move(content)), box_(content_.content->bounds) {}
  ContentObject(ContentRef content, const Matrix& matrix, const RectD& box)
      : content_(std::move(content)), matrix_(matrix), box_(box) {}

  /// Every content object that the plug-in hands back is one of these.
  static const ContentRef& From(IContentObject& content) {
    return static_cast<ContentObject&>(content).content_;
  }

  HRESULT GetItems(IItemList** items) override;
  HRESULT GetDocument(IDocument** document) override;
  HRESULT GetBounds(RectD* bounds) override;
  HRESULT GetMatrix(Matrix* matrix) override;
  HRESULT GetText(ITextParams* params, const Matrix* matrix, IPageText** text) override;
  HRESULT GetContext(IUnknown** context) override;
  HRESULT GetBBox(RectD* box) override;

 private:
  ContentRef content_;
  Matrix matrix_;
  RectD box_;
};

/// One use of a form. It is recorded in place, so its matrix is the identity.
ComPtr<IForm> MakeForm(ContentRef content);

/// Interprets an annotation's appearance stream. Its items are in the form's own space, clipped to
/// its /BBox. Throws what Record throws, and EngineError.
ComPtr<IAnnotForm> RecordAppearance(Document& document, pdf_obj* stream);

}  // namespace foliant::standalone
