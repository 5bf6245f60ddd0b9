#include "utility/system/system_icons.h"

#include "utility/memory/containers.h"

namespace foliant {
namespace {

using platform::ImageList;

ImageList ChooseImageList(int32_t size) {
  if (size > 128) return ImageList::Jumbo;
  if (size > 40) return ImageList::ExtraLarge;
  if (size > 24) return ImageList::Large;
  if (size > 0) return ImageList::Small;
  for (const ImageList list : {ImageList::Small, ImageList::ExtraLarge, ImageList::Jumbo}) {
    if (size == -static_cast<int32_t>(list)) return list;
  }
  return ImageList::Large;
}

}  // namespace

int32_t GetFileTypeIconIndex(std::u16string_view extension) {
  U16String probe = u"dummy";
  if (extension.starts_with(u'*')) {
    extension.remove_prefix(1);
  } else if (!extension.starts_with(u'.')) {
    probe += u'.';
  }
  return platform::GetFileIconIndex(probe.append(extension));
}

std::optional<platform::Icon> GetSystemIcon(std::u16string_view text, int32_t size,
                                            int32_t* iconIndex) {
  const bool isFolder = text == u"/" || text == u"\\";
  const int32_t index = isFolder ? GetFolderIconIndex() : GetFileTypeIconIndex(text);
  if (iconIndex) *iconIndex = index;
  return platform::GetListIcon(ChooseImageList(size), index);
}

std::optional<platform::Icon> LoadShieldIcon(int32_t size) { return platform::GetShieldIcon(size); }

}  // namespace foliant
