/*
 * Emits the markup that leads from one page to the next and describes each section as it ends. The
 * page setup and a pending start flag carry over between calls: BeginPage sets them, and the
 * section properties written next read them.
 */
#include "writers/docx/sections.h"

namespace foliant {

void DocxSections::BeginPage(const PageUnits& units, const PageMargins& margins) {
  const PageSetup setup{units.pageWidth, units.pageHeight, margins};
  if (setup_) {
    sectionStartsPage_ = setup != *setup_;
    if (!sectionStartsPage_) WriteDocxPageBreak();
    job_.Emit("</w:p>");
  }
  setup_ = setup;
}

void DocxSections::WriteDocxPageBreak() { job_.Emit(R"(<w:r><w:br w:type="page"/></w:r>)"); }

void DocxSections::WriteDocxSectionProperties(std::span<const RectF> columns) {
  const PageSetup setup = setup_.value_or(PageSetup());
  // Properties describe the section that they end, so the flag makes only the first section of a
  // newly set up page start it; further ones are continuous.
  job_.Emit("<w:sectPr><w:type w:val=\"",
            std::exchange(sectionStartsPage_, false) ? "nextPage" : "continuous", "\"/>");
  job_.Emit("<w:pgSz w:w=\"", setup.width, "\" w:h=\"", setup.height, "\"/>");
  job_.Emit("<w:pgMar w:top=\"", setup.margins.top, "\" w:right=\"", setup.margins.right,
            "\" w:bottom=\"", setup.margins.bottom, "\" w:left=\"", setup.margins.left,
            R"(" w:header="708" w:footer="708" w:gutter="0"/>)");
  if (columns.size() > 1) {
    WriteColumns(columns);
  } else if (ended_) {
    job_.Emit(R"(<w:cols w:space="708"/>)");
  }
  job_.Emit(R"(<w:docGrid w:linePitch="360"/></w:sectPr>)");
}

void DocxSections::WriteColumns(std::span<const RectF> columns) {
  job_.Emit("<w:cols w:num=\"", columns.size(), R"(" w:space="0" w:equalWidth="0">)");
  for (size_t i = 0; i < columns.size(); ++i) {
    // Boxes from 0 to 200 and 220 to 400 give a gap of 20, then 0 after the last.
    const float gap = i + 1 < columns.size() ? columns[i + 1].left - columns[i].right : 0;
    job_.Emit("<w:col w:w=\"", ToTwips(columns[i].Width()), "\" w:space=\"", ToTwips(gap), "\"/>");
  }
  job_.Emit("</w:cols>");
}

void DocxSections::EndDocument(std::span<const RectF> columns) {
  job_.Emit("</w:p>");
  // Set before the call, so that the final section gets its column element even with a single
  // column.
  ended_ = true;
  WriteDocxSectionProperties(columns);
}

}  // namespace foliant
