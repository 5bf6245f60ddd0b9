/*
 * Reads the lines of text blocks through the host's paragraphs and keeps them per page, keyed by
 * the block's text index. The visitor goes through that store, so a block costs host calls only
 * once it touches a box. The page's text must be loaded beforehand, as it is dereferenced
 * unchecked.
 */
#include "analysis/tables/block_lines.h"

#include "analysis/text/text_lines.h"
#include "host/host_call.h"

namespace foliant {

namespace {

HRESULT ReadBlockLines(IPageText& text, uint32_t blockIndex, Vector<HostLineInfo>& lines) {
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(text, blockIndex, paragraphs));
  for (const HostParagraphInfo& paragraph : paragraphs) {
    for (uint32_t line = 0; line < paragraph.lineCount; ++line) {
      RETURN_IF_FAILED(text.GetLine(paragraph.firstLine + line, &lines.emplace_back()));
    }
  }
  return S_OK;
}

}  // namespace

const Vector<HostLineInfo>* BlockLines(PageState& page, const TextBlock& block) {
  if (const auto known = page.blockLines.find(block.textIndex); known != page.blockLines.end()) {
    return &known->second;
  }
  Vector<HostLineInfo> lines;
  // A failed read is not stored, so partial lines are dropped and a later call asks again.
  if (!Answered(ReadBlockLines(*page.pageContent, block.textIndex, lines))) return nullptr;
  return &page.blockLines.emplace(block.textIndex, std::move(lines)).first->second;
}

bool VisitLinesNear(PageState& page, const BoxIndex& index,
                    FunctionRef<void(const HostLineInfo&, const Vector<uint32_t>&)> visit) {
  for (const BlockList* blocks : {&page.textBlocks, &page.objectBlocks}) {
    for (const Owned<TextBlock>& block : *blocks) {
      if (block->kind != BlockKind::Text || !block->contentIsPage) continue;
      // The boxes are those near the whole block, so `visit` must test each line itself. It may
      // already have seen lines when false is returned.
      const Vector<uint32_t> near = index.Touching(block->itemBox);
      if (near.empty()) continue;
      const Vector<HostLineInfo>* lines = BlockLines(page, *block);
      if (!lines) return false;
      for (const HostLineInfo& line : *lines) visit(line, near);
    }
  }
  return true;
}

}  // namespace foliant
