#pragma once

#include <optional>
#include <span>

#include "analysis/page_state.h"

namespace foliant {

/// The sections of a document, and the way from one page to the next. Every page ends a section.
class DocxSections {
 public:
  explicit DocxSections(Job& job) : job_(job) {}

  /// Closes the last paragraph of the page before. It ends with a page break, unless this page is
  /// set up differently: only a section that starts a page can change the paper.
  void BeginPage(const PageUnits& units, const PageMargins& margins);

  /// Ends the current section, whose columns have these boxes.
  void WriteDocxSectionProperties(std::span<const RectF> columns);

  /// Closes the last paragraph of the last page, and ends the section that it is in.
  void EndDocument(std::span<const RectF> columns);

 private:
  struct PageSetup {
    int32_t width = 0;
    int32_t height = 0;
    PageMargins margins;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
  };

  void WriteDocxPageBreak();
  void WriteColumns(std::span<const RectF> columns);

  Job& job_;
  std::optional<PageSetup> setup_;
  bool sectionStartsPage_ = false;
  bool ended_ = false;
};

}  // namespace foliant
