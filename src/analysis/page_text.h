#pragma once

// Getting text from the host, and small questions about it.

#include <span>

#include "analysis/page_state.h"

namespace foliant {

/// The page's text as the selection wants it. Null when annotations are selected.
HRESULT DrawContentObject(Page& page, ComPtr<IPageText>& text);

/// Fills `pageContent` and `listedItemPaths`, unless that has been done. E_FAIL without a text.
HRESULT LoadPageText(PageState& page);

/// The text of an annotation's appearance, mapped by `matrix`. After a success it is not null.
HRESULT GetContentText(Job& job, IContentObject& content, const Matrix& matrix,
                       ComPtr<IPageText>& text);

/// Consecutive lines, or consecutive characters, of a page text.
struct IndexRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

/// Blank means that every selected character is a space outside all highlights.
HRESULT IsBlankLine(PageState& page, IPageText& text, const HostLineInfo& line, bool& blank);
HRESULT IsBlankCharRange(PageState& page, IPageText& text, IndexRange lines, bool& blank);
HRESULT IsBlankTextItem(PageState& page, IPageText& text, ITextBlock& block, bool& blank);

/// Text is selected, and none of it in these lines.
bool IsRangeOutsideSelection(const Page& page, IPageText& text, IndexRange lines);

/// Whether the character is read from right to left, or has the other IPageText flag `flag`.
bool IsCharFlagged(IPageText& text, uint32_t index, uint32_t flag = IPageText::kRightToLeft);
/// Whether a character of the range stands upright in a vertical line.
bool HasVerticalChars(IPageText& text, IndexRange chars);
/// Whether the characters read from right to left as a whole: their first letter does.
bool StartsRightToLeft(IPageText& text, IndexRange chars);
/// The same for characters that are given in reading order.
bool StartsRightToLeft(IPageText& text, std::span<const uint32_t> chars);

/// The characters from the start of the first line to the end of the last.
IndexRange GetCharRangeGlyphs(IPageText& text, IndexRange lines);

/// Of the characters `low` to `high` of one line: the first whose middle lies right of `x` when
/// rounding up, otherwise the one before that.
int64_t FindGlyphBoundaryAtX(IPageText& text, int64_t low, int64_t high, float x, bool roundUp);

}  // namespace foliant
