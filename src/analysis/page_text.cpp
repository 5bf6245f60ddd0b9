/*
 * Fetches text from the host as the page's selection asks for it, and answers questions about its
 * characters and lines. LoadPageText keeps the page's own text in the page state; the other
 * functions take whichever text they are given. The blank tests nest from text item through
 * paragraphs and lines to characters, and each stops at the first thing that is not blank.
 * Functions that return an HRESULT pass host failures on, while the yes-or-no tests turn a failed
 * call into an answer of their own.
 */
#include "analysis/page_text.h"

#include <optional>

#include "analysis/hit_test.h"
#include "host/host_call.h"
#include "host/host_links.h"
#include "job/content_filter.h"

namespace foliant {
namespace {

/// The letters of the left-to-right scripts that documents mix with right-to-left ones most:
/// Latin, Greek and Cyrillic.
bool IsLeftToRightLetter(char16_t code) {
  constexpr char16_t kLatinFirst = 0xC0;
  constexpr char16_t kTimes = 0xD7;
  constexpr char16_t kDivide = 0xF7;
  constexpr char16_t kCyrillicLast = 0x52F;
  if ((code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z')) return true;
  // The multiplication and division signs lie among the accented Latin letters, so the range test
  // has to leave them out.
  return code >= kLatinFirst && code <= kCyrillicLast && code != kTimes && code != kDivide;
}

HRESULT GetSelectableText(Page& page, ComPtr<IPageText>& text) {
  ComPtr<ITextParams> params;
  RETURN_IF_FAILED(HostLinks::CoreLib()->CreateTextParams(ITextParams::kVersion, params.Put()));
  RETURN_IF_FAILED(params->SetFlags(ITextParams::kForSelection));
  return page.curPage->GetText(params.Get(), kHostFalse, text.Put());
}

HRESULT GetTextOfSelectedItems(Page& page, ComPtr<IPageText>& text) {
  Job& job = page.job;
  // Held in a variable so that it lives until the call below has returned, which works with the
  // same content builder.
  const ScopedFilter filter(*job.contentBuilder, MakeCom<ItemPathFilter>(page.selection.Items()));
  RETURN_IF_FAILED(filter.Result());
  return job.contentServices->GetFilteredText(page.curPage.Get(), job.contentBuilder.Get(),
                                              job.contentParams.Get(), text.Put());
}

HRESULT IsBlankChar(PageState& page, IPageText& text, uint32_t index, const Matrix& lineMatrix,
                    bool& blank) {
  char16_t code = 0;
  RETURN_IF_FAILED(text.GetCharCode(index, &code));
  // Only the plain space is blank; a tab or a no-break space is not.
  blank = code == u' ';
  if (!blank || page.highlightQuads.empty()) return S_OK;

  GlyphInfo glyph;
  TextState state;
  RETURN_IF_FAILED(text.GetGlyph(index, &glyph));
  RETURN_IF_FAILED(text.GetTextState(glyph.textStateIndex, &state));
  // A space under a highlight shows as a coloured patch, so it must not be dropped as blank. The
  // glyph is fetched only for spaces on pages with highlights.
  blank = !FindHighlightForCharBox(page, state, glyph, lineMatrix);
  return S_OK;
}

}  // namespace

// Draws nothing; it hands out the text that fits the selection mode. For an area or annotation
// selection it succeeds with a null `text`, so callers must test the pointer as well as the
// result.
HRESULT DrawContentObject(Page& page, ComPtr<IPageText>& text) {
  switch (page.selection.Mode()) {
    case SelectionMode::TextSelection: return GetSelectableText(page, text);
    case SelectionMode::ContentSelection: return GetTextOfSelectedItems(page, text);
    case SelectionMode::AreaSelection:
    case SelectionMode::AnnotationSelection: text.Reset(); return S_OK;
    default: return page.curPage->GetText(page.job.contentParams.Get(), kHostFalse, text.Put());
  }
}

HRESULT LoadPageText(PageState& page) {
  if (page.pageContent) return S_OK;
  RETURN_IF_FAILED(DrawContentObject(page, page.pageContent));
  // Also reached for the selection modes that have no text, so the load fails for them.
  if (!page.pageContent) return E_FAIL;

  Array<ItemPath> paths;
  RETURN_IF_FAILED(page.job.contentServices->ListItemPaths(page.pageContent.Get(), &paths));
  // Copied into a set of vectors, so that a path can be looked up by its value.
  for (const ItemPath& path : paths) page.listedItemPaths.emplace(path.begin(), path.end());
  return S_OK;
}

HRESULT GetContentText(Job& job, IContentObject& content, const Matrix& matrix,
                       ComPtr<IPageText>& text) {
  RETURN_IF_FAILED(content.GetText(job.contentParams.Get(), &matrix, text.Put()));
  // Success without a text object becomes a failure, so a caller that gets S_OK has a text.
  return text ? S_OK : E_FAIL;
}

HRESULT IsBlankLine(PageState& page, IPageText& text, const HostLineInfo& line, bool& blank) {
  blank = true;
  for (uint32_t i = 0; i < line.charCount && blank; ++i) {
    // Characters outside the selection do not count, so a line whose selected part is only spaces
    // is blank, as is a line without characters.
    if (!page.selection.IsCharSelected(line.firstChar + i)) continue;
    RETURN_IF_FAILED(IsBlankChar(page, text, line.firstChar + i, line.matrix, blank));
  }
  return S_OK;
}

HRESULT IsBlankCharRange(PageState& page, IPageText& text, IndexRange lines, bool& blank) {
  blank = true;
  for (uint32_t i = 0; i < lines.count && blank; ++i) {
    HostLineInfo line;
    RETURN_IF_FAILED(text.GetLine(lines.first + i, &line));
    RETURN_IF_FAILED(IsBlankLine(page, text, line, blank));
  }
  return S_OK;
}

HRESULT IsBlankTextItem(PageState& page, IPageText& text, ITextBlock& block, bool& blank) {
  blank = true;
  uint32_t count = 0;
  RETURN_IF_FAILED(block.GetParagraphCount(&count));
  for (uint32_t i = 0; i < count && blank; ++i) {
    HostParagraphInfo paragraph;
    RETURN_IF_FAILED(block.GetParagraph(i, &paragraph));
    RETURN_IF_FAILED(
        IsBlankCharRange(page, text, {paragraph.firstLine, paragraph.lineCount}, blank));
  }
  return S_OK;
}

bool IsRangeOutsideSelection(const Page& page, IPageText& text, IndexRange lines) {
  // Without a text selection no range is outside it.
  if (!page.selection.IsText()) return false;
  for (uint32_t i = 0; i < lines.count; ++i) {
    HostLineInfo line;
    // A line that cannot be read makes the whole range count as outside.
    if (!Answered(text.GetLine(lines.first + i, &line))) return true;
    // The end passed on is inclusive, so an empty line would give one before its start.
    if (line.charCount > 0 &&
        page.selection.IsRangeSelected(line.firstChar, line.firstChar + line.charCount - 1)) {
      return false;
    }
  }
  return true;
}

bool IsCharFlagged(IPageText& text, uint32_t index, uint32_t flag) {
  uint32_t flags = 0;
  return Answered(text.GetCharFlags(index, &flags)) && (flags & flag) != 0;
}

bool HasVerticalChars(IPageText& text, IndexRange chars) {
  for (uint32_t i = 0; i < chars.count; ++i) {
    if (IsCharFlagged(text, chars.first + i, IPageText::kVertical)) return true;
  }
  return false;
}

namespace {

/// Whether the character is a letter read from right to left, or from left to right; nothing for
/// the others.
std::optional<bool> LetterDirection(IPageText& text, uint32_t index) {
  if (IsCharFlagged(text, index)) return true;
  char16_t code = 0;
  if (Answered(text.GetCharCode(index, &code)) && IsLeftToRightLetter(code)) return false;
  return std::nullopt;
}

}  // namespace

// The first character with a direction decides for the whole range; those without one are passed
// over. Text with no such character counts as left to right.
bool StartsRightToLeft(IPageText& text, IndexRange chars) {
  for (uint32_t i = 0; i < chars.count; ++i) {
    if (const std::optional direction = LetterDirection(text, chars.first + i)) return *direction;
  }
  return false;
}

// The same rule for characters that need not be adjacent, taken in the order of the list.
bool StartsRightToLeft(IPageText& text, std::span<const uint32_t> chars) {
  for (const uint32_t index : chars) {
    if (const std::optional direction = LetterDirection(text, index)) return *direction;
  }
  return false;
}

IndexRange GetCharRangeGlyphs(IPageText& text, IndexRange lines) {
  HostLineInfo first;
  HostLineInfo last;
  if (lines.count == 0 || !Answered(text.GetLine(lines.first, &first)) ||
      !Answered(text.GetLine(lines.first + lines.count - 1, &last))) {
    return {};
  }
  // Spans from the first line's start to the last line's end, so the lines must be in text order.
  // If the first starts at 10 and the last at 40 with 5 characters, the result is 35 characters
  // from 10.
  return {first.firstChar, last.firstChar + last.charCount - first.firstChar};
}

// Binary search by glyph centres, which must ascend from `low` to `high`, both inclusive. It ends
// with `high` on the last glyph centred left of `x` and `low` on the next. With centres 5, 15 and
// 25 and `x` 12, rounding up gives 1 and down gives 0. The result can lie one outside the range,
// even at -1, hence the signed type.
int64_t FindGlyphBoundaryAtX(IPageText& text, int64_t low, int64_t high, float x, bool roundUp) {
  while (low <= high) {
    const int64_t middle = (low + high) / 2;
    GlyphInfo glyph;
    Answered(text.GetGlyph(static_cast<uint32_t>(middle), &glyph));
    if (x <= glyph.x + glyph.width / 2) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return roundUp ? low : high;
}

}  // namespace foliant
