#include "platform/icons.h"

#include <array>

#include "platform/file_types.h"

namespace foliant::platform {
namespace {

/// Eight rows of eight cells; the top bit is the left one.
constexpr int32_t kCells = 8;
using Shape = std::array<uint8_t, kCells>;

constexpr Shape kFolder{0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr Shape kPage{0x78, 0x7C, 0x7E, 0x42, 0x7E, 0x42, 0x7E, 0x7E};
constexpr Shape kShield{0x3C, 0xFF, 0xFF, 0xFF, 0x7E, 0x7E, 0x3C, 0x18};

constexpr uint32_t kFolderColour = 0xF9A825;
constexpr uint32_t kUnknownFileColour = 0x9E9E9E;
constexpr uint32_t kShieldColour = 0x1565C0;
constexpr uint32_t kOpaque = 0xFF000000;

constexpr int32_t kFirstTypeIndex = 2;
constexpr int32_t kLargestSize = 256;

Icon Draw(const Shape& shape, uint32_t colour, int32_t size) {
  Icon icon{size};
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const bool filled = (shape[y * kCells / size] & (0x80 >> (x * kCells / size))) != 0;
      icon.pixels.push_back(filled ? kOpaque | colour : 0);
    }
  }
  return icon;
}

int32_t SizeOf(ImageList list) {
  switch (list) {
    case ImageList::Small: return 16;
    case ImageList::ExtraLarge: return 48;
    case ImageList::Jumbo: return kLargestSize;
    default: return 32;
  }
}

}  // namespace

int32_t GetFileIconIndex(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  const FileType* type = dot == name.npos ? nullptr : FindFileType(name.substr(dot));
  if (!type) return kUnknownFileIconIndex;
  return kFirstTypeIndex + static_cast<int32_t>(type - kFileTypes.data());
}

std::optional<Icon> GetListIcon(ImageList list, int32_t index) {
  if (index == kFolderIconIndex) return Draw(kFolder, kFolderColour, SizeOf(list));
  if (index == kUnknownFileIconIndex) return Draw(kPage, kUnknownFileColour, SizeOf(list));
  if (index < 0 || index - kFirstTypeIndex >= std::ssize(kFileTypes)) return std::nullopt;
  return Draw(kPage, kFileTypes[index - kFirstTypeIndex].iconColour, SizeOf(list));
}

std::optional<Icon> GetShieldIcon(int32_t size) {
  if (size < 1 || size > kLargestSize) return std::nullopt;
  return Draw(kShield, kShieldColour, size);
}

}  // namespace foliant::platform
