#pragma once

// What a workbook can hold. Beyond any of these, Excel offers to repair the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace foliant {

inline constexpr uint32_t kMaxSheetColumns = 16384;
inline constexpr size_t kMaxCellFormats = 64000;
/// In UTF-16 units.
inline constexpr size_t kMaxCellTextLength = 32767;
inline constexpr size_t kMaxFontNameLength = 31;
/// In points.
inline constexpr float kMaxRowHeight = 409;
/// In widths of a digit.
inline constexpr float kMaxColumnWidth = 255;
inline constexpr int32_t kMaxCellIndent = 250;

/// As much of `text` as fits into `length` units without parting a surrogate pair.
constexpr std::u16string_view FittingPrefix(std::u16string_view text, size_t length) {
  if (text.size() <= length) return text;
  const bool partsPair = length > 0 && (text[length] & 0xFC00) == 0xDC00;
  return text.substr(0, partsPair ? length - 1 : length);
}

}  // namespace foliant
