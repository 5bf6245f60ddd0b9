#include "analysis/text/slide_page.h"

#include "analysis/text/text_lines.h"

namespace foliant {
namespace {

/// Text in more blocks than this is a form, a table or a document, whatever its page's shape.
constexpr size_t kMostSlideBoxes = 16;
/// Lines closer than this share of the page's height are small print, which a slide keeps to a
/// caption or a footer: more of them make body text, a table or a list to be read.
constexpr float kSmallPitchShare = 1.0F / 30;
constexpr uint32_t kMostSmallLines = 6;

/// Adds the lines of the page's own text in `blocks` that are small print to `count`. A turned
/// block is measured in its own space.
HRESULT CountSmallLines(IPageText& text, const BlockList& blocks, float smallPitch,
                        uint32_t& count) {
  for (const Owned<TextBlock>& block : blocks) {
    if (block->kind != BlockKind::Text || !block->contentIsPage) continue;
    Vector<HostParagraphInfo> paragraphs;
    RETURN_IF_FAILED(GetParagraphs(text, block->textIndex, paragraphs));
    uint32_t lines = 0;
    for (const HostParagraphInfo& paragraph : paragraphs) lines += paragraph.lineCount;
    if (block->box.Height() < smallPitch * static_cast<float>(lines)) count += lines;
  }
  return S_OK;
}

}  // namespace

HRESULT IsSlidePage(const PageState& page, bool& isSlide) {
  isSlide = false;
  const PageUnits& units = page.units;
  if (page.job.outputKind != OutputKind::Docx || units.pageWidth <= units.pageHeight ||
      !page.pageContent || page.textBlocks.size() > kMostSlideBoxes) {
    return S_OK;
  }
  const float smallPitch = static_cast<float>(units.pageHeight) / kTwipsPerPoint * kSmallPitchShare;
  uint32_t smallLines = 0;
  for (const BlockList* blocks : {&page.textBlocks, &page.objectBlocks}) {
    RETURN_IF_FAILED(CountSmallLines(*page.pageContent, *blocks, smallPitch, smallLines));
  }
  isSlide = smallLines <= kMostSmallLines;
  return S_OK;
}

}  // namespace foliant
