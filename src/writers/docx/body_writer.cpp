#include "writers/docx/body_writer.h"

#include "writers/docx/run_writer.h"
#include "writers/docx/tables/table_block.h"

namespace foliant {
DocxBodyWriter::DocxBodyWriter(DocxDocument& document, PageState& page,
                               const UnwrittenText& unwritten)
    : document_(document),
      page_(page),
      cells_(document, page),
      cellText_(page),
      objects_(document, page, unwritten),
      footFrames_(document, page) {
  document.sections.BeginPage(page.units, page.pageMargins);
}

HRESULT DocxBodyWriter::WriteParagraph(const TextBlock& /*block*/,
                                       const HostParagraphInfo& paragraph, const TextLineSet& set) {
  HeldParagraph next{.anchor = DocxAnchor{false, set.box, set.spaceBefore},
                     .spaceBefore = set.WrittenSpaceBefore()};
  RETURN_IF_FAILED(
      MakeDocxParagraph(document_, page_, *page_.pageContent, paragraph, set, next.markup));
  return Hold(std::move(next));
}

HRESULT DocxBodyWriter::WriteSpacer(const Spacer& spacer) {
  return Hold({.markup = MakeDocxSpacerParagraph(spacer),
               .sectionEnd = MakeDocxSectionEndSpacerParagraph(spacer),
               .columnEnd = MakeDocxColumnEndSpacerParagraph(spacer),
               .anchor = DocxAnchor{false, spacer.box},
               .breakHalfPoints = spacer.halfPoints});
}

HRESULT DocxBodyWriter::WriteTableBlock(TextBlock& block, FlowBox& flow) {
  return WriteDocxTableBlock(page_, *this, block, flow);
}

HRESULT DocxBodyWriter::WriteFootBlock(TextBlock& block) {
  const HRESULT placed = footFrames_.WriteBlock(block);
  hasFootFrames_ = hasFootFrames_ || placed == S_OK;
  return placed;
}

void DocxBodyWriter::BeginColumnSet(std::span<const LineGroup> columns) {
  dueColumnBreaks_ = 0;
  nextColumns_.reset();
  // One full-width column after another needs no new section.
  if (columns.size() < 2 && columns_.size() < 2) return;
  nextColumns_.emplace();
  for (const LineGroup& column : columns) nextColumns_->push_back(column.box);
}

HRESULT DocxBodyWriter::BeginTable() {
  if (dueColumnBreaks_ > 0) RETURN_IF_FAILED(Hold(TinyParagraph()));
  return MakeWay();
}

HRESULT DocxBodyWriter::EndPage() {
  // A page that ends in columns keeps the space before its first paragraph in LibreOffice only
  // where a paragraph across the page ends it, as a footer in the flow did; and that paragraph
  // carries the drawings that wait for one.
  if ((hasFootFrames_ || drawingsWait_) && columns_.size() > 1 && held_) {
    BeginColumnSet({});
    RETURN_IF_FAILED(Hold(ClosingParagraph()));
  }
  return Release(Ends::Page);
}

DocxBodyWriter::HeldParagraph DocxBodyWriter::TinyParagraph() {
  return {.markup = MakeDocxSpacerParagraph({.halfPoints = kTinySpacerHalfPoints}),
          .breakHalfPoints = kTinySpacerHalfPoints};
}

DocxBodyWriter::HeldParagraph DocxBodyWriter::ClosingParagraph() {
  return {.markup = MakeDocxClosingParagraph(), .breakHalfPoints = kTinySpacerHalfPoints};
}

HRESULT DocxBodyWriter::Hold(HeldParagraph paragraph) {
  const bool startsColumns = nextColumns_ && nextColumns_->size() > 1;
  RETURN_IF_FAILED(MakeWay());
  // LibreOffice moves all columns of a section down by the space before its first paragraph.
  if (startsColumns && paragraph.spaceBefore > 0 && dueColumnBreaks_ == 0) {
    held_ = TinyParagraph();
    RETURN_IF_FAILED(MakeWay());
  }
  paragraph.columnBreaks = std::exchange(dueColumnBreaks_, 0);
  usedColumns_ += paragraph.columnBreaks;
  // Such a paragraph starts in the column before, and would take its drawings there.
  if (paragraph.columnBreaks > 0) paragraph.anchor.reset();
  // LibreOffice may move a section of several columns that holds drawings onto the next page,
  // however much room is left. Its drawings wait for a paragraph across the page, and are placed
  // from the page, as that paragraph may stand far below them.
  if (columns_.size() > 1 && paragraph.anchor) {
    paragraph.anchor.reset();
    drawingsWait_ = true;
  }
  held_ = std::move(paragraph);
  return S_OK;
}

/// Writes the paragraph that is held back, now that more follows it.
HRESULT DocxBodyWriter::MakeWay() {
  RETURN_IF_FAILED(Release(nextColumns_ && !isEmpty_ ? Ends::Section : Ends::Nothing));
  if (nextColumns_) {
    columns_ = std::move(*nextColumns_);
    nextColumns_.reset();
    usedColumns_ = 1;
  }
  isEmpty_ = false;
  return S_OK;
}

HRESULT DocxBodyWriter::Release(Ends ends) {
  if (!held_ && ends == Ends::Nothing) return S_OK;
  const bool endsDocument = ends == Ends::Page && page_.isLast;
  const bool hadHeld = held_.has_value();
  const HeldParagraph paragraph = held_                ? std::move(*held_)
                                  : ends == Ends::Page ? ClosingParagraph()
                                                       : TinyParagraph();
  held_.reset();
  Job& job = page_.job;
  // LibreOffice moves the last column of a section that ends right after a table onto the next
  // page, and whatever follows with it; a paragraph between the table and the end keeps it.
  if (!hadHeld && ends != Ends::Nothing && UsedColumns().size() > 1) {
    const DocxParagraph closing = MakeDocxClosingParagraph();
    job.Emit("<w:p><w:pPr>", closing.properties, "</w:pPr></w:p>");
  }

  const bool endsSection = ends == Ends::Section && paragraph.columnBreaks == 0;
  // A paragraph that is released while a column break waits is the last of its column.
  const bool endsColumn = ends == Ends::Nothing && dueColumnBreaks_ > 0;
  const DocxParagraph& markup = endsSection && paragraph.sectionEnd ? *paragraph.sectionEnd
                                : endsColumn && paragraph.columnEnd ? *paragraph.columnEnd
                                                                    : paragraph.markup;
  // A frame that came first on a page would leave LibreOffice a paragraph of its own for the page
  // break before it. After the page's first paragraph, it is anchored to the next one.
  if (ends == Ends::Page || !isFirst_) job.Emit(footFrames_.Take());
  isFirst_ = false;
  job.Emit("<w:p><w:pPr>", markup.properties);
  if (ends != Ends::Nothing && !endsDocument) {
    document_.sections.WriteDocxSectionProperties(UsedColumns());
  }
  job.Emit("</w:pPr>");
  if (paragraph.anchor) {
    RETURN_IF_FAILED(
        objects_.WriteDocxObjectsRun(*paragraph.anchor, std::exchange(drawingsWait_, false)));
  }
  for (uint32_t i = 0; i < paragraph.columnBreaks; ++i) {
    WriteDocxColumnBreak(paragraph.breakHalfPoints);
  }
  job.Emit(markup.runs);

  if (ends != Ends::Page) {
    job.Emit("</w:p>");
    return S_OK;
  }
  RETURN_IF_FAILED(objects_.WriteDocxObjectsRun({.toPage = true}));
  if (endsDocument) document_.sections.EndDocument(UsedColumns());
  return S_OK;
}

void DocxBodyWriter::WriteDocxColumnBreak(int32_t halfPoints) {
  page_.job.Emit(DocxFillerRun(halfPoints, R"(<w:br w:type="column"/>)"));
}

/// Word would spread the text over columns at the end that have stayed empty.
std::span<const RectF> DocxBodyWriter::UsedColumns() const {
  return std::span(columns_).first(std::min(usedColumns_, columns_.size()));
}

}  // namespace foliant
