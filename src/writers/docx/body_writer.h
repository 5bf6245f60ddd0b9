#pragma once

#include <optional>

#include "analysis/tables/cell_text.h"
#include "writers/docx/foot_frames.h"
#include "writers/docx/page_objects.h"
#include "writers/docx/paragraph.h"

namespace foliant {

/// Writes one page into the body of a document.
///
/// A section or a page ends inside its last paragraph, and only what comes next tells which
/// paragraph that is. So the latest one is held back. Callers need not care for column breaks,
/// section ends, the page break or the page's drawings: each goes into the paragraph where it is
/// due.
class DocxBodyWriter final : public FlowWriter {
 public:
  DocxBodyWriter(DocxDocument& document, PageState& page, const UnwrittenText& unwritten);

  HRESULT WriteParagraph(const TextBlock& block, const HostParagraphInfo& paragraph,
                         const TextLineSet& set) override;
  HRESULT WriteSpacer(const Spacer& spacer) override;
  HRESULT WriteTableBlock(TextBlock& block, FlowBox& flow) override;
  /// In a frame at the block's place on the page, which the flow passes through.
  HRESULT WriteFootBlock(TextBlock& block) override;
  void BeginColumnSet(std::span<const LineGroup> columns) override;
  void NextColumn() override { ++dueColumnBreaks_; }

  /// Writes what is held back; to be called before a table is emitted. A table that turns out to be
  /// the last of its section is followed by a tiny paragraph.
  HRESULT BeginTable();
  /// For the text of the cells.
  FlowWriter& Cells() { return cells_; }
  const CellTextIndex& CellText() const { return cellText_; }
  /// Of the current column set.
  size_t ColumnCount() const { return (nextColumns_ ? *nextColumns_ : columns_).size(); }
  /// What comes next starts a later column of the set.
  bool StartsLaterColumn() const { return dueColumnBreaks_ > 0; }

  /// Writes the last paragraph, with all drawings that remain.
  HRESULT EndPage();

 private:
  struct HeldParagraph {
    DocxParagraph markup;
    /// In place of `markup` where a section ends in it, if that differs.
    std::optional<DocxParagraph> sectionEnd;
    /// In place of `markup` where a column ends in it, if that differs.
    std::optional<DocxParagraph> columnEnd;
    /// Nothing for a paragraph that is to carry no drawings.
    std::optional<DocxAnchor> anchor;
    int32_t breakHalfPoints = kSpacerHalfPoints;
    uint32_t columnBreaks = 0;
    /// In twips, as written.
    int32_t spaceBefore = 0;
  };

  enum class Ends { Nothing, Section, Page };

  static HeldParagraph TinyParagraph();
  /// A page's last paragraph, where nothing else ends it.
  static HeldParagraph ClosingParagraph();
  HRESULT Hold(HeldParagraph paragraph);
  HRESULT MakeWay();
  HRESULT Release(Ends ends);
  void WriteDocxColumnBreak(int32_t halfPoints);
  std::span<const RectF> UsedColumns() const;

  DocxDocument& document_;
  PageState& page_;
  DocxNestedWriter cells_;
  CellTextIndex cellText_;
  DocxPageObjects objects_;
  /// They wait for the page's first paragraph.
  DocxFootFrames footFrames_;

  std::optional<HeldParagraph> held_;
  bool isEmpty_ = true;
  /// No paragraph of the page has been written yet.
  bool isFirst_ = true;
  bool hasFootFrames_ = false;
  /// Drawings due in a section of several columns wait for the next paragraph across the page.
  bool drawingsWait_ = false;
  uint32_t dueColumnBreaks_ = 0;
  /// How many columns of the section have been reached.
  size_t usedColumns_ = 1;
  /// Those of the section being written, and those that the next paragraph starts a section with.
  Vector<RectF> columns_;
  std::optional<Vector<RectF>> nextColumns_;
};

}  // namespace foliant
