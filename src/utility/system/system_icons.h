#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/icons.h"

namespace foliant {

constexpr int32_t GetFolderIconIndex() { return platform::kFolderIconIndex; }
/// "pdf", ".pdf" and "*.pdf" are the same type.
int32_t GetFileTypeIconIndex(std::u16string_view extension);

/// The icon of a file type, or of a folder when `text` is one separator. A `size` above 0 picks the
/// image list that suits so many pixels; 0, -1, -2 and -3 pick the small, large, extra large and
/// jumbo lists, and any other the large one.
std::optional<platform::Icon> GetSystemIcon(std::u16string_view text, int32_t size,
                                            int32_t* iconIndex = nullptr);

std::optional<platform::Icon> LoadShieldIcon(int32_t size);

}  // namespace foliant
