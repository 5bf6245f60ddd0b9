/*
 * Wraps the host's getters, which report through an HRESULT and an out pointer, into single steps
 * for items, boxes, colours, paths and forms. A failed call is passed on at once, except in
 * ColourOf, which has no error to return.
 */
#include "host/content_access.h"

#include "host/host_call.h"

namespace foliant {

HRESULT OpenItems(IContentObject& content, ComPtr<IItemList>& items, uint32_t& count) {
  RETURN_IF_FAILED(content.GetItems(items.Put()));
  return items ? items->GetCount(&count) : E_FAIL;
}

// Fetches the list anew on each call. With a count of 3, indices 0 to 2 pass.
HRESULT GetItemAt(IContentObject& content, uint32_t index, ComPtr<IContentItem>& item) {
  ComPtr<IItemList> items;
  uint32_t count = 0;
  RETURN_IF_FAILED(OpenItems(content, items, count));
  if (index >= count) return E_INVALIDARG;
  RETURN_IF_FAILED(items->GetItem(index, item.Put()));
  return item ? S_OK : E_FAIL;
}

HRESULT GetItemBox(IContentItem& item, RectF& box) {
  RectD bounds;
  RETURN_IF_FAILED(item.GetBounds(&bounds));
  box = bounds.As<float>().Normalized();
  return S_OK;
}

// A missing state or colour gives the same result as a colour whose value is 0.
ColorRef ColourOf(IColorState* colours, HRESULT (IColorState::*getter)(IHostColor**)) {
  const ComPtr<IHostColor> colour = colours ? AskObject(*colours, getter) : ComPtr<IHostColor>();
  return colour ? Ask(*colour, &IHostColor::GetColorRef) : 0;
}

HRESULT ReadPath(IContentItem& item, Path& path) {
  uint32_t opCount = 0;
  uint32_t coordinateCount = 0;
  // The sizes come first because GetPath fills arrays that the caller has already sized.
  RETURN_IF_FAILED(item.GetPathSize(&opCount, &coordinateCount));
  path.ops.resize(opCount);
  path.coordinates.resize(coordinateCount);
  return item.GetPath(path.ops.data(), opCount, path.coordinates.data(), coordinateCount);
}

HRESULT OpenFormItem(IContentObject& container, IContentItem& item, FormContent& opened) {
  // Clears what an earlier call left, so that the early S_OK returns below give null content.
  opened = {};
  ResourceId id = kNoResource;
  RETURN_IF_FAILED(item.GetFormId(&id));
  if (id == kNoResource) return S_OK;

  ComPtr<IDocument> document;
  RETURN_IF_FAILED(container.GetDocument(document.Put()));
  RETURN_IF_FAILED(document->GetForm(id, opened.form.Put()));
  if (!opened.form) return S_OK;

  Matrix itemMatrix;
  RETURN_IF_FAILED(opened.form->GetMatrix(&opened.matrix));
  RETURN_IF_FAILED(item.GetObjectMatrix(&itemMatrix));
  constexpr Matrix kUnset{0, 0, 0, 0, 0, 0};
  // The form's matrix applies first, then the item's: scaling by 2 and then moving by 10 takes x =
  // 3 to 16. An all-zero item matrix counts as unset, since applying it would collapse the form
  // into one point.
  if (itemMatrix != kUnset) opened.matrix = opened.matrix.Concat(itemMatrix);

  ComPtr<IUnknown> context;
  RETURN_IF_FAILED(container.GetContext(context.Put()));
  return opened.form->OpenContent(context.Get(), kReadContent, opened.content.Put());
}

}  // namespace foliant
