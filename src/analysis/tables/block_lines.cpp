#include "analysis/tables/block_lines.h"

namespace foliant {

HRESULT GetBlockLines(IPageText& text, const TextBlock& block, Vector<HostLineInfo>& lines) {
  ComPtr<ITextBlock> hostBlock;
  RETURN_IF_FAILED(text.GetBlock(block.textIndex, hostBlock.Put()));
  if (!hostBlock) return E_FAIL;

  uint32_t paragraphCount = 0;
  RETURN_IF_FAILED(hostBlock->GetParagraphCount(&paragraphCount));
  for (uint32_t index = 0; index < paragraphCount; ++index) {
    HostParagraphInfo paragraph;
    RETURN_IF_FAILED(hostBlock->GetParagraph(index, &paragraph));
    for (uint32_t line = 0; line < paragraph.lineCount; ++line) {
      RETURN_IF_FAILED(text.GetLine(paragraph.firstLine + line, &lines.emplace_back()));
    }
  }
  return S_OK;
}

}  // namespace foliant
