#pragma once

#include "host/annotation.h"
#include "standalone/pdf/page.h"

namespace foliant::standalone {

/// A place in a page's annotation list, valid until an annotation before it is inserted or deleted.
/// It is its own handler.
class Annotation final : public ComObject<IAnnot, IAnnotHandler> {
 public:
  Annotation(ComPtr<Page> page, uint32_t index)
      : page_(std::move(page)), index_(index), record_(page_->Annotations().at(index)) {}

  /// Every annotation that the plug-in hands back is one of these.
  static const AnnotationRecord& RecordOf(IAnnot& annot) {
    return static_cast<Annotation&>(annot).record_;
  }

  HRESULT GetKind(Atom* kind) override;
  HRESULT IsMarkup(HostBool* markup) override;
  HRESULT GetHandler(IAnnotHandler** handler) override;
  HRESULT GetParent(IAnnot** parent) override;
  HRESULT GetPopup(IAnnot** popup) override;
  HRESULT GetPageIndex(uint32_t* page) override;
  HRESULT GetIndex(uint32_t* index) override;
  HRESULT GetRect(RectD* rect) override;
  HRESULT GetDate(BSTR* date) override;
  HRESULT GetActions(uint32_t trigger, IActionList** actions) override;
  HRESULT GetData(IAnnotData** data) override;
  HRESULT SetData(IAnnotData* data) override;

  HRESULT GetAppearance(IAnnot* annot, IContentBuilder* builder, IUnknown** appearance) override;

 private:
  ComPtr<IAnnot> FindOnPage(FunctionRef<bool(const AnnotationRecord&)> matches) const;

  ComPtr<Page> page_;
  uint32_t index_;
  AnnotationRecord record_;
};

}  // namespace foliant::standalone
