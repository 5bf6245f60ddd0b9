#pragma once

#include "analysis/text/flow_writer.h"
#include "writers/docx/docx_document.h"

namespace foliant {

/// The markup of a paragraph, before it is known what else the paragraph must carry.
struct DocxParagraph {
  /// The children of `w:pPr`, up to where section properties go.
  String properties;
  String runs;
};

HRESULT MakeDocxParagraph(DocxDocument& document, PageState& page, IPageText& text,
                          const HostParagraphInfo& paragraph, const TextLineSet& set,
                          DocxParagraph& made);
DocxParagraph MakeDocxSpacerParagraph(const Spacer& spacer);
/// The same gap paragraph where a section ends in it. LibreOffice drops the line of an empty
/// paragraph that ends a section, and sets the space after the last paragraph of a section below
/// all of its columns: what follows would stand higher or lower than in Word.
DocxParagraph MakeDocxSectionEndSpacerParagraph(const Spacer& spacer);
/// The same gap paragraph where a column ends in it. LibreOffice leaves out the space after the
/// last paragraph of a column that is not the section's last when it sets the section's height.
DocxParagraph MakeDocxColumnEndSpacerParagraph(const Spacer& spacer);
/// A tiny paragraph on a line of one point: LibreOffice gives an empty paragraph in a tiny font
/// more room than the font's height, enough to push it onto a page of its own after a full page.
DocxParagraph MakeDocxClosingParagraph();

/// Writes paragraphs inside a table cell or a text box, where they carry nothing else.
class DocxNestedWriter final : public FlowWriter {
 public:
  DocxNestedWriter(DocxDocument& document, PageState& page) : document_(document), page_(page) {}

  HRESULT WriteDocxParagraph(IPageText& text, const HostParagraphInfo& paragraph,
                             const TextLineSet& set);

  HRESULT WriteParagraph(const TextBlock& block, const HostParagraphInfo& paragraph,
                         const TextLineSet& set) override;
  HRESULT WriteSpacer(const Spacer& spacer) override;
  /// Tables do not nest.
  HRESULT WriteTableBlock(TextBlock& /*block*/, FlowBox& /*flow*/) override { return E_INVALIDARG; }

 private:
  void Emit(const DocxParagraph& paragraph);

  DocxDocument& document_;
  PageState& page_;
};

}  // namespace foliant
