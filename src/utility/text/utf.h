#pragma once

#include <span>
#include <string_view>

#include "utility/memory/containers.h"
#include "utility/text/strings.h"

namespace foliant {

/// Always well formed: what is malformed becomes U+FFFD. Both throw std::bad_alloc.
String ToUtf8(std::u16string_view text);
U16String ToUtf16(std::string_view text);

/// Gives the bytes written, which start with one byte-order mark and end, even within a character,
/// where `out` is full. An empty `out` only counts. A lone surrogate is encoded like any unit.
size_t Utf16ToUtf8(std::u16string_view text, std::span<char> out);

/// Gives the units written; an empty `out` only counts. A byte-order mark is skipped, sequences are
/// not checked, and a stray continuation byte keeps its top bit only with `keep8bit`.
size_t Utf8ToUtf16(std::string_view bytes, std::span<char16_t> out, bool keep8bit);

/// As Utf16ToUtf8, without the mark. False, with `out` empty, for an empty text or no memory.
bool WideToUtf8(std::u16string_view text, NarrowString& out);

size_t WideToAnsiLength(std::u16string_view text);
size_t AnsiToWideLength(std::string_view text);
/// Both write no NUL, and give false when `out` is too small.
bool WideToAnsi(std::u16string_view text, std::span<char> out);
bool AnsiToWide(std::string_view text, std::span<char16_t> out);

/// Both give well-formed text, and false for an empty text or no memory.
inline bool WideToAnsiText(std::u16string_view text, NarrowString& out) {
  return out.AssignFromWide(text) && !out.IsEmpty();
}
inline bool WideToUtf8Text(std::u16string_view text, NarrowString& out) {
  // The ANSI code page is UTF-8.
  return WideToAnsiText(text, out);
}

}  // namespace foliant
