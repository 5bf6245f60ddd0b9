#pragma once

// Cuts a line into runs. The line's fonts must be in the font cache, and embedded if they are to
// be.

#include "analysis/text/text_lines.h"
#include "writers/runs/run_sink.h"

namespace foliant {

/// The place of a line in its paragraph.
struct LineLayout {
  /// In twips: the paragraph's indent on the side where its lines begin, and the indent of this
  /// line, which for a first line includes its offset. Tab stops count from that side.
  int32_t indent = 0;
  int32_t lineIndent = 0;
  /// The paragraph reads from right to left, and its lines begin at the right.
  bool rightToLeft = false;
  /// In points: the width that the text may fill, and where in its own space the line starts.
  float availableWidth = 0;
  float lineStartX = 0;
  bool appendTrailingSpace = false;
  /// No break follows the line.
  bool lastLine = true;
  /// The paragraph's line after this one, where no empty line stands between them.
  const TextLine* next = nullptr;
  /// Empty lines that follow it.
  uint32_t extraBreaks = 0;
  /// In a sheet's table cell, lines end with a line break.
  bool inTableCell = false;
};

/// For documents and sheets. Wide gaps become tabs or spaces, a line that ends short of the next
/// line's first word gets a break, and text in a fallback font shrinks to the width that it had.
HRESULT WriteLineRuns(PageState& page, IPageText& text, const TextLine& line,
                      const LineLayout& layout, RunSink& sink);

/// The stop, in twips, that a document's tab at `position` aims at: each of the paragraph's
/// `stops` in turn that lies within 40 twips of it takes its place, and otherwise it becomes a stop
/// of its own, while the paragraph has fewer than RunSink::kMaxTabStops. Nothing when it has as
/// many.
std::optional<int32_t> SnapTabStop(Vector<int32_t>& stops, int32_t position);

/// For slides; `indent` is the line's left margin in EMU.
HRESULT WritePptxLineRuns(PageState& page, IPageText& text, const HostLineInfo& line,
                          int32_t indent, RunSink& sink);

}  // namespace foliant
