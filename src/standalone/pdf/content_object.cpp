/*
 * Hands out recorded content through the host's content and form interfaces. A Form makes a new
 * ContentObject over the same content at each request, and that object builds item lists and page
 * text from the recording on demand. An annotation's appearance is first recorded from its stream,
 * then wrapped in the same class with a matrix and box of its own.
 */
#include "standalone/pdf/content_object.h"

#include "standalone/pdf/content_item.h"
#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/interpreter.h"
#include "standalone/pdf/serve.h"
#include "standalone/pdf/text_input.h"
#include "standalone/text/page_text.h"

namespace foliant::standalone {
namespace {

class Form final : public ComObject<IForm> {
 public:
  explicit Form(ContentRef content) : content_(std::move(content)) {}

  HRESULT GetMatrix(Matrix* matrix) override { return Give(matrix, {}); }
  HRESULT GetBBox(RectD* box) override { return Give(box, content_.content->bounds); }
  HRESULT GetContent(uint32_t /*access*/, IContentObject** content) override {
    return GiveNew<ContentObject>(content, content_);
  }
  HRESULT OpenContent(IUnknown* /*context*/, uint32_t access, IContentObject** content) override {
    return GetContent(access, content);
  }

 private:
  ContentRef content_;
};

}  // namespace

HRESULT ContentObject::GetItems(IItemList** items) {
  return GiveMade(items, [&] { return MakeItemList(content_, content_.content->items); });
}

HRESULT ContentObject::GetDocument(IDocument** document) {
  return GiveObject(document, content_.document);
}

HRESULT ContentObject::GetBounds(RectD* bounds) { return Give(bounds, content_.content->bounds); }

HRESULT ContentObject::GetMatrix(Matrix* matrix) { return Give(matrix, matrix_); }

// Equals GetBounds unless the object was built with a box of its own, as RecordAppearance does.
HRESULT ContentObject::GetBBox(RectD* box) { return Give(box, box_); }

// A null matrix stands for the identity, and no filter of the plug-in's is consulted, unlike in
// CoreLib::GetFilteredText.
HRESULT ContentObject::GetText(ITextParams* /*params*/, const Matrix* matrix, IPageText** text) {
  return ServeCancellable([&] {
    ItemFilter all(nullptr);
    FontCatalog& fonts = content_.document->File()->Fonts();
    return MakePageText(GatherText(*content_.content, all, fonts, matrix ? *matrix : Matrix{}))
        .CopyTo(text);
  });
}

HRESULT ContentObject::GetContext(IUnknown** context) { return Give(context, nullptr); }

ComPtr<IForm> MakeForm(ContentRef content) { return MakeCom<Form>(std::move(content)); }

ComPtr<IAnnotForm> RecordAppearance(Document& document, pdf_obj* stream) {
  const RectD box = ToRect(Call(pdf_xobject_bbox, stream));
  const ContentSource source{.contents = stream,
                             .resources = Call(pdf_xobject_resources, stream),
                             .visible = box,
                             .clipped = true};
  // The stream's matrix is kept beside the items and not applied to them, so a caller that places
  // the appearance has to combine GetMatrix itself.
  return MakeCom<ContentObject>(ContentRef::RootOf(&document, Record(*document.File(), source)),
                                ToMatrix(Call(pdf_xobject_matrix, stream)), box);
}

}  // namespace foliant::standalone
