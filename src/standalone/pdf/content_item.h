#pragma once

#include <span>

#include "standalone/pdf/content_object.h"

namespace foliant::standalone {

/// In each of these, `owner` keeps the items alive.
ComPtr<IItemList> MakeItemList(const ContentRef& owner, std::span<const Item> items);
ComPtr<IContentItem> MakeContentItem(const ContentRef& owner, const Item& item);

/// For an item that came from MakeContentItem.
const Item& ItemOf(IContentItem& item);

ComPtr<IImage> MakeImage(const ImageInfo& info);

}  // namespace foliant::standalone
