#pragma once

#include <optional>
#include <string_view>

namespace foliant {

/// "zh-hans" for "chi_sim", in any case.
std::optional<std::u16string_view> LanguageTagFromOcrCode(std::u16string_view code);

}  // namespace foliant
