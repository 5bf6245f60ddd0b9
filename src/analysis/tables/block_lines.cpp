#include "analysis/tables/block_lines.h"

#include "analysis/text/text_lines.h"
#include "host/host_call.h"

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

bool VisitLinesNear(const PageState& page, const BoxIndex& index,
                    FunctionRef<void(const HostLineInfo&, const Vector<uint32_t>&)> visit) {
  for (const BlockList* blocks : {&page.textBlocks, &page.objectBlocks}) {
    for (const Owned<TextBlock>& block : *blocks) {
      if (block->kind != BlockKind::Text || !block->contentIsPage) continue;
      const Vector<uint32_t> near = index.Touching(block->itemBox);
      if (near.empty()) continue;
      Vector<HostLineInfo> lines;
      if (!Answered(GetBlockLines(*page.pageContent, *block, lines))) return false;
      for (const HostLineInfo& line : lines) visit(line, near);
    }
  }
  return true;
}

}  // namespace foliant
