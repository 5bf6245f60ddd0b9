#pragma once

// Plain icons for folders and for the types of file_types.h.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace foliant::platform {

struct Icon {
  int32_t size = 0;
  /// `size` rows of `size` pixels, 0xAARRGGBB.
  std::vector<uint32_t> pixels;
};

/// The system's image lists hold the same icons at 32, 16, 48 and 256 pixels.
enum class ImageList { Large = 0, Small = 1, ExtraLarge = 2, Jumbo = 4 };

inline constexpr int32_t kFolderIconIndex = 0;
inline constexpr int32_t kUnknownFileIconIndex = 1;

/// By the name's extension; no file is touched.
int32_t GetFileIconIndex(std::u16string_view name);

std::optional<Icon> GetListIcon(ImageList list, int32_t index);
/// For a size of 1 to 256 pixels.
std::optional<Icon> GetShieldIcon(int32_t size);

}  // namespace foliant::platform
