#pragma once

#include <cstdint>
#include <string_view>

#include "utility/text/strings.h"

namespace foliant {

/// 0 for null.
constexpr size_t TextLength(const char16_t* text) { return TextView(text).size(); }

/// What follows dot number `index`, from 0, up to the next ';'. A negative index starts at the
/// beginning; with too few dots the result is empty.
std::u16string_view GetDottedSegment(std::u16string_view text, int32_t index);

/// The start of a command line: what stands in quotation marks, or before a space or a comma.
std::u16string_view GetFirstToken(std::u16string_view text);

/// The size, rounded, of the equal chunks of at most `maximum` (not 0) that `total` splits into.
uint64_t EvenChunkSize(uint64_t total, uint64_t maximum);

/// An empty text empties the clipboard and gives false.
bool CopyTextToClipboard(std::u16string_view text);

}  // namespace foliant
