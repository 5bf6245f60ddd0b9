#pragma once

// The lines of one paragraph as they are written, with the measures that put them in their place.

#include "analysis/page_text.h"
#include "utility/function_ref.h"

namespace foliant {

struct CharRef {
  uint32_t charIndex = 0;
  uint32_t orderKey = 0;
};

/// The characters that are taken from one line of the host's text.
struct TextLine {
  /// Where they start and end, in the line's own space.
  float left = 0;
  float right = 0;
  Matrix lineMatrix;
  /// Around them, in the frame of their TextLineSet.
  RectF box;
  Vector<CharRef> chars;  ///< From left to right.
};

/// Lengths are in twips. Boxes and x ranges are in the set's frame, which has points and y upward:
/// page space, or the space of a text box.
struct TextLineSet {
  /// Asks for the characters of `lines` between two x of page space.
  static TextLineSet Within(const Page& page, IndexRange lines, float left, float right) {
    return {.range = lines, .toFrame = page.ToPageSpace(), .rangeLeft = left, .rangeRight = right};
  }

  // What is asked for.

  /// The host's lines. BuildTextLines narrows it to those that it has taken.
  IndexRange range;
  /// From user space.
  Matrix toFrame;
  float rangeLeft = 0;
  float rangeRight = 0;
  /// Every character is taken, wherever it lies.
  bool wholeLine = false;
  /// Lines without characters stay in the set.
  bool inTable = false;
  bool lastInCell = false;
  /// In twips from the top of the page, or 0. The lines give up their space before, and then some
  /// of their pitch, to end above it.
  int32_t floor = 0;

  // What BuildTextLines finds.

  Vector<TextLine> lines;
  RectF box;
  /// The edges that the indents are measured from: those of the block, within the x range.
  float itemLeft = 0;
  float itemRight = 0;
  /// The first letter is read from right to left, so the lines begin at the right edge. Only a
  /// document's paragraph takes a direction; a sheet indents its cells from the left.
  bool rightToLeft = false;
  /// From the indent where the lines begin; negative when the first line hangs.
  int32_t firstLineIndent = 0;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  /// From where the paragraph starts down to the upper edge of `box`; it can be negative.
  int32_t spaceBefore = 0;
  /// The part of `spaceBefore` that the pitch of the first line makes up by itself.
  int32_t spaceBeforeAdjust = 0;
  int32_t linePitch = 0;
  /// In a table: the width of the cell that the indents are measured in, and 0 elsewhere.
  int32_t cellWidth = 0;
  /// Of a paragraph that reads from right to left: from the right edge that its indents are
  /// measured from to `itemRight`.
  int32_t rightEdgeGap = 0;

  /// The indent on the side where the lines begin, and the one on the side where they end.
  int32_t& StartIndent() { return rightToLeft ? rightIndent : leftIndent; }
  int32_t& EndIndent() { return rightToLeft ? leftIndent : rightIndent; }
  int32_t StartIndent() const { return rightToLeft ? rightIndent : leftIndent; }
  int32_t EndIndent() const { return rightToLeft ? leftIndent : rightIndent; }

  bool NothingToWrite() const { return lines.empty(); }
  /// Whole lines with an x range wholly below 0 are the block as one line: the set's first.
  bool IsMergedLine() const { return wholeLine && rangeLeft < 0 && rangeRight < 0; }
  int32_t WrittenSpaceBefore() const { return std::max(0, spaceBefore - spaceBeforeAdjust); }
};

/// The alignment as seen from the side where the lines begin: Left is flush with that side, Right
/// with the other one.
inline Alignment AlignmentFromStart(Alignment align, bool rightToLeft) {
  if (!rightToLeft) return align;
  if (align == Alignment::Left) return Alignment::Right;
  return align == Alignment::Right ? Alignment::Left : align;
}

/// After a success the block is not null.
HRESULT GetHostBlock(IPageText& text, uint32_t index, ComPtr<ITextBlock>& block);
HRESULT GetParagraphs(IPageText& text, uint32_t blockIndex, Vector<HostParagraphInfo>& paragraphs);

inline IndexRange LinesOf(const HostParagraphInfo& paragraph) {
  return {paragraph.firstLine, paragraph.lineCount};
}

/// Appends a TextLine with the characters of a host line whose word has its middle in the set's x
/// range, so that no edge of the range cuts a word. Those that are not selected, or have been
/// written, are left out.
HRESULT CollectLineChars(PageState& page, IPageText& text, uint32_t lineIndex, TextLineSet& set);

/// In points: how high the reader's faces draw the line's characters, from ascent to descent.
HRESULT MeasureFaceHeight(PageState& page, IPageText& text, const TextLine& line, float& height);

/// Collects the set's lines, up to the first gap among them, and measures them from the edges of
/// `itemBox`. `position` is how far the text before reaches, in twips from the top of the page; it
/// moves to the end of this paragraph.
HRESULT BuildTextLines(PageState& page, IPageText& text, const RectF& itemBox, Alignment align,
                       int32_t& position, TextLineSet& set);

/// Gives the lines of `request` to `write`, as one set or, where there are gaps, as several. Their
/// fonts are cached by then, and their characters count as written.
HRESULT TakeTextLines(PageState& page, IPageText& text, const RectF& itemBox,
                      const HostParagraphInfo& paragraph, const TextLineSet& request,
                      int32_t& position, FunctionRef<HRESULT(TextLineSet&)> write);

/// Brings the fonts of the lines into the font cache.
HRESULT PreloadRangeFonts(PageState& page, IPageText& text, IndexRange lines);

/// In twips: how far two blocks lie apart along the line through their centres.
HRESULT TextItemGap(IPageText& text, uint32_t firstIndex, uint32_t secondIndex, int32_t& gap);

/// Turns two positions into their distances below `reference`, and gives the first.
inline int32_t DistancesBelow(int32_t reference, int32_t& first, int32_t& second) {
  second = reference - second;
  return first = reference - first;
}

/// Whether any character of the line is read from right to left.
bool AnyCharRefFlagged(IPageText& text, const TextLine& line);

}  // namespace foliant
