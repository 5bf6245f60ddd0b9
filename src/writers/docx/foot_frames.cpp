#include "writers/docx/foot_frames.h"

#include <algorithm>

#include "analysis/text/block_text.h"

namespace foliant {
namespace {

/// In twips: the room that a frame leaves on either side of its text, for a face that sets it
/// wider.
constexpr int32_t kFrameSlack = 360;

/// The window of a block at the page's foot, wide enough for its text in another face.
FlowBox FootWindow(const PageState& page, const TextBlock& block) {
  FlowBox window = FlowBox::Over(page.units, block.box);
  window.left = std::max(0, window.left - kFrameSlack);
  window.right = std::min(page.units.pageWidth, window.right + kFrameSlack);
  return window;
}

String FramePlace(const FlowBox& window) {
  return Concat(R"(<w:framePr w:w=")", window.Width(), R"(" w:h=")", window.Height(),
                R"(" w:hRule="atLeast" w:wrap="through" w:vAnchor="page" w:hAnchor="page" w:x=")",
                window.left, R"(" w:y=")", window.top, R"("/>)");
}

}  // namespace

HRESULT DocxFootFrames::WriteBlock(TextBlock& block) {
  FlowBox window = FootWindow(page_, block);
  place_ = FramePlace(window);
  RETURN_IF_FAILED(WriteBlockText(page_, *this, block, window));
  return block.flowDone ? S_OK : S_FALSE;
}

HRESULT DocxFootFrames::WriteParagraph(const TextBlock& /*block*/,
                                       const HostParagraphInfo& paragraph, const TextLineSet& set) {
  DocxParagraph made;
  RETURN_IF_FAILED(MakeDocxParagraph(document_, page_, *page_.pageContent, paragraph, set, made));
  Append(markup_, "<w:p><w:pPr>", place_, made.properties, "</w:pPr>", made.runs, "</w:p>");
  return S_OK;
}

}  // namespace foliant
