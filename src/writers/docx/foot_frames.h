#pragma once

#include "writers/docx/paragraph.h"

namespace foliant {

/// Makes the paragraphs of the blocks at a page's foot, or of a slide's text, each block in a frame
/// held at its place on the page. The flow passes through a frame, and a frame grows downwards
/// where its text takes more lines, so that neither pushes the other onto a page of its own.
class DocxFootFrames final : public FlowWriter {
 public:
  DocxFootFrames(DocxDocument& document, PageState& page) : document_(document), page_(page) {}

  /// S_FALSE where the block is to flow after all.
  HRESULT WriteBlock(TextBlock& block);
  /// What has been made so far, which is then gone.
  String Take() { return std::exchange(markup_, {}); }

  HRESULT WriteParagraph(const TextBlock& block, const HostParagraphInfo& paragraph,
                         const TextLineSet& set) override;
  /// The frame starts at its text, and has no gap to fill.
  HRESULT WriteSpacer(const Spacer& /*spacer*/) override { return S_OK; }
  HRESULT WriteTableBlock(TextBlock& /*block*/, FlowBox& /*flow*/) override { return E_INVALIDARG; }

 private:
  DocxDocument& document_;
  PageState& page_;
  /// The frame properties of the block being written.
  String place_;
  String markup_;
};

}  // namespace foliant
