// The annotation side of a page, and of the core library's objects.

#include "standalone/pdf/content_builder.h"
#include "standalone/pdf/core_lib.h"
#include "standalone/pdf/page.h"
#include "standalone/pdf/serve.h"

#include "host/annotation.h"

namespace foliant::standalone {
namespace {

class EmptyAnnotList final : public ComObject<IAnnotList> {
 public:
  HRESULT GetItem(uint32_t /*index*/, IAnnot** /*annot*/) override { return E_INVALIDARG; }
  HRESULT GetCount(uint32_t* count) override { return Give(count, 0); }
  HRESULT Clear() override { return S_OK; }
};

}  // namespace

HRESULT Page::GetAnnotCount(uint32_t* count) { return Give(count, 0); }

HRESULT Page::GetAnnot(uint32_t /*index*/, IAnnot** /*annot*/) { return E_INVALIDARG; }

HRESULT Page::InsertAnnot(Atom /*kind*/, const RectD* /*rect*/, uint32_t /*position*/,
                          IAnnot** /*annot*/) {
  return E_NOTIMPL;
}

HRESULT Page::DeleteAnnots(uint32_t /*first*/, uint32_t /*count*/) { return E_INVALIDARG; }

HRESULT Page::GetAnnots(IAnnotList** annots) { return GiveNew<EmptyAnnotList>(annots); }

HRESULT ContentBuilder::IsAnnotVisible(IDocument* /*document*/, IAnnot* /*annot*/,
                                       uint32_t /*purpose*/, HostBool* /*visible*/) {
  return E_INVALIDARG;
}

HRESULT ContentBuilder::GetAnnotFlags(IDocument* /*document*/, IAnnot* /*annot*/,
                                      uint32_t* /*flags*/) {
  return E_INVALIDARG;
}

HRESULT CoreLib::CollectLinkRegions(IPage* /*page*/, Array<LinkRegion>* /*regions*/) {
  return S_OK;
}

}  // namespace foliant::standalone
