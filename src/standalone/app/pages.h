#pragma once

#include "host/document.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

inline HRESULT CountPages(IDocument& document, uint32_t& count) {
  ComPtr<IPageList> pages;
  RETURN_IF_FAILED(document.GetPages(pages.Put()));
  return pages->GetCount(&count);
}

inline HRESULT OpenPage(IDocument& document, uint32_t index, ComPtr<IPage>& page) {
  ComPtr<IPageList> pages;
  RETURN_IF_FAILED(document.GetPages(pages.Put()));
  return pages->GetPage(index, page.Put());
}

}  // namespace foliant::standalone
