#pragma once

// Reading the host's content in the steps that always go together.

#include "host/document.h"
#include "platform/com_ptr.h"

namespace foliant {

/// The items of a content object. After a success the list is not null.
HRESULT OpenItems(IContentObject& content, ComPtr<IItemList>& items, uint32_t& count);

/// After a success the item is not null. E_INVALIDARG for an index past the last item.
HRESULT GetItemAt(IContentObject& content, uint32_t index, ComPtr<IContentItem>& item);

/// The item's bounds, normalised, in the space of its content.
HRESULT GetItemBox(IContentItem& item, RectF& box);

/// The commands and coordinates of a path item.
HRESULT ReadPath(IContentItem& item, Path& path);

/// The colour that `getter` gives, 0 when there is none.
ColorRef ColourOf(IColorState* colours, HRESULT (IColorState::*getter)(IHostColor**));

struct FormContent {
  ComPtr<IForm> form;
  /// Null when the item shows no form, or the form has no content.
  ComPtr<IContentObject> content;
  /// From the form's space to that of the content that holds the item.
  Matrix matrix;
};

/// Opens what a form item of `container` shows.
HRESULT OpenFormItem(IContentObject& container, IContentItem& item, FormContent& opened);

}  // namespace foliant
