#include "analysis/tables/block_lines.h"

#include "analysis/text/text_lines.h"

namespace foliant {

HRESULT GetBlockLines(IPageText& text, const TextBlock& block, Vector<HostLineInfo>& lines) {
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(text, block.textIndex, paragraphs));
  for (const HostParagraphInfo& paragraph : paragraphs) {
    for (uint32_t line = 0; line < paragraph.lineCount; ++line) {
      RETURN_IF_FAILED(text.GetLine(paragraph.firstLine + line, &lines.emplace_back()));
    }
  }
  return S_OK;
}

}  // namespace foliant
