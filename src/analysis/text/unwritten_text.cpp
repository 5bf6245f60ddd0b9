/*
 * Keeps copies of a page's text blocks and later asks the line collector which of their characters
 * are still unwritten. A line with a visible rest yields a box, and consecutive such lines of one
 * paragraph merge into one new block, copied from the remembered one.
 */
#include "analysis/text/unwritten_text.h"

#include <optional>

#include "analysis/text/text_lines.h"

namespace foliant {
namespace {

/// The box of what is left of a line; nothing when that is only spaces, or out of sight.
HRESULT FindRest(PageState& page, const TextBlock& block, uint32_t lineIndex,
                 std::optional<RectF>& rest) {
  IPageText& text = *page.pageContent;
  // The point of slack on each side keeps words whose middle falls right on the block's edge.
  TextLineSet set = TextLineSet::Within(page, {}, block.itemBox.left - 1, block.itemBox.right + 1);
  RETURN_IF_FAILED(CollectLineChars(page, text, lineIndex, set));
  const TextLine& line = set.lines.front();
  if (!line.box.Touches(block.itemBox)) return S_OK;
  for (const CharRef& left : line.chars) {
    char16_t code = 0;
    RETURN_IF_FAILED(text.GetCharCode(left.charIndex, &code));
    if (code > u' ') rest = line.box;
  }
  return S_OK;
}

HRESULT CollectRests(PageState& page, const TextBlock& block, BlockList& found) {
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(*page.pageContent, block.textIndex, paragraphs));
  for (const HostParagraphInfo& paragraph : paragraphs) {
    bool continues = false;
    for (uint32_t i = 0; i < paragraph.lineCount; ++i) {
      std::optional<RectF> rest;
      RETURN_IF_FAILED(FindRest(page, block, paragraph.firstLine + i, rest));
      if (rest && continues) {
        found.back()->box = found.back()->box.Union(*rest);
      } else if (rest) {
        found.emplace_back(MakeOwned<TextBlock>(block))->box = *rest;
      }
      continues = rest.has_value();
    }
  }
  return S_OK;
}

}  // namespace

UnwrittenText::UnwrittenText(const PageState& page) {
  for (const Owned<TextBlock>& block : page.textBlocks) blocks_.push_back(*block);
}

HRESULT UnwrittenText::Collect(PageState& page, BlockList& found) const {
  for (const TextBlock& block : blocks_) RETURN_IF_FAILED(CollectRests(page, block, found));
  return S_OK;
}

}  // namespace foliant
