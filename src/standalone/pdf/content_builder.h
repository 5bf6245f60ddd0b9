#pragma once

#include "host/content_services.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {

class ContentBuilder final : public ComObject<IContentBuilder> {
 public:
  /// The filter of a builder that the plug-in hands back. Either may be null.
  static IContentFilter* FilterOf(IContentBuilder* builder) {
    return builder ? static_cast<ContentBuilder*>(builder)->filter_.Get() : nullptr;
  }

  HRESULT SetFilter(IContentFilter* filter) override {
    filter_ = filter;
    return S_OK;
  }

  /// What a hidden layer holds is never recorded, so all that can be asked about is visible.
  HRESULT IsContentVisible(IUnknown* /*layer*/, HostBool* visible) override {
    return Give(visible, kHostTrue);
  }

  HRESULT IsAnnotVisible(IDocument* document, IAnnot* annot, uint32_t purpose,
                         HostBool* visible) override;
  HRESULT GetAnnotFlags(IDocument* document, IAnnot* annot, uint32_t* flags) override;

 private:
  ComPtr<IContentFilter> filter_;
};

}  // namespace foliant::standalone
