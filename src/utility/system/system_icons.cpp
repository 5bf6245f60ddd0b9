#include "utility/system/system_icons.h"

#include <iterator>

#include "utility/memory/containers.h"

namespace foliant {
namespace {

using platform::ImageList;

/// From the smallest to the largest; a size of 0 or below is a negated position in this table.
constexpr ImageList kImageLists[] = {ImageList::Small, ImageList::Large, ImageList::ExtraLarge,
                                     ImageList::Jumbo};

ImageList ChooseImageList(int32_t size) {
  if (size > 128) return ImageList::Jumbo;
  if (size > 40) return ImageList::ExtraLarge;
  if (size > 24) return ImageList::Large;
  if (size > 0) return ImageList::Small;
  const int64_t position = -int64_t{size};
  return position < std::ssize(kImageLists) ? kImageLists[position] : ImageList::Large;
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
