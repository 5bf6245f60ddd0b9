#pragma once

// The little that grouping text needs to know of Unicode.

#include <optional>
#include <string>
#include <string_view>

#include "platform/unicode.h"

namespace foliant::standalone {

/// A glyph's text as it is written out: ligatures expanded, every blank a plain space, characters
/// of no width gone, and what is no character replaced.
std::u32string CleanText(std::u32string_view text);

bool IsDigit(char32_t code);
/// Of an alphabet; ideographs are not letters.
bool IsLetter(char32_t code);
using platform::IsIdeographic;
bool IsRightToLeft(char32_t code);
bool IsCombiningMark(char32_t code);

/// The combining form of an accent that stands by itself, such as "´".
std::optional<char32_t> CombiningForm(char32_t accent);

/// Appends a combining mark, as one character with its base where Latin has such a letter.
void AppendMark(std::u32string& text, char32_t mark);

/// Appends a character, or a unit of UTF-16 as a /ToUnicode map writes a text of several
/// characters: a low surrogate after a high one makes the one character that the pair stands for.
void AppendUnit(std::u32string& text, char32_t unit);

/// A bullet, or a label such as "3.", "b)" or "(iv)".
bool IsListMarker(std::u32string_view word);

/// A currency sign, which tables set apart from its amount.
bool IsCurrencySign(std::u32string_view word);

}  // namespace foliant::standalone
