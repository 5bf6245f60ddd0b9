/*
 * Writes the part of a text block that lies in a window of the flow, then moves the window on.
 * Paragraphs and lines are chosen by their height in twips from the top of the page, their indents
 * are made relative to the window, and the writer gets them set by set. `flowDone` and the
 * window's `overrun` carry the state over to the next call. The line extents are read once and
 * shared through the page.
 */
#include "analysis/text/block_text.h"

#include <algorithm>

namespace foliant {
namespace {

/// Room for text that comes out a little wider than it was.
constexpr int32_t kWrapSlack = 80;

// The paragraphs inside form one unbroken run: the first one after it without a line inside ends
// the search, and the second loop goes on from there. If none is inside, the first loop uses up
// the list and `extraCount` is not raised.
HRESULT FindParagraphs(const PageState& page, const TextBlock& block,
                       std::span<const HostParagraphInfo> paragraphs, int32_t top, int32_t bottom,
                       ParagraphsInWindow& found) {
  found = {.bottom = bottom};
  LinesInWindow lines;
  uint32_t index = 0;
  for (; index < paragraphs.size(); ++index) {
    RETURN_IF_FAILED(
        ClassifyLineSegments(page, LinesOf(paragraphs[index]), top, bottom, bottom, lines));
    if (lines.inside.count > 0) {
      if (found.inside.count++ == 0) found.inside.first = index;
      found.bottom = lines.lowerLimit;
    } else if (found.inside.count > 0) {
      break;
    }
  }

  const int32_t lowerEdge = page.units.TwipsFromTop(block.box.top);
  for (; !block.inTable && index < paragraphs.size(); ++index) {
    RETURN_IF_FAILED(
        ClassifyLineSegments(page, LinesOf(paragraphs[index]), top, lowerEdge, lowerEdge, lines));
    if (lines.inside.count == 0) break;
    ++found.extraCount;
  }
  return S_OK;
}

/// Turns indents from the edges of the block into indents from those of the window. The slack goes
/// to the side where the lines end, unless they are flush with it.
void IndentWithin(const FlowBox& window, Alignment align, TextLineSet& set) {
  set.leftIndent += std::max(0, Round(set.rangeLeft * kTwipsPerPoint) - window.left);
  set.rightEdgeGap = std::max(0, window.right - ToTwips(set.itemRight));
  set.rightIndent += set.rightEdgeGap;
  int32_t& start = set.StartIndent();
  int32_t& end = set.EndIndent();
  const bool wraps = set.lines.size() > 1;

  if (align == Alignment::Centre) {
    const int32_t room = std::min(start, end);
    // The same amount comes off both sides, so the centre stays. Indents of 300 and 500 become 0
    // and 200 for a single line, but 220 and 420 for text that wraps, where much more width would
    // move the line breaks.
    const int32_t slack = wraps || room < kWrapSlack ? kWrapSlack : room;
    start -= slack;
    end -= slack;
  } else if (AlignmentFromStart(align, set.rightToLeft) == Alignment::Right) {
    start -= kWrapSlack;
  } else {
    // A single line gets all the room up to the window's edge, or a little past it: 500 becomes 0,
    // and 30 becomes -50.
    end = wraps ? end - kWrapSlack : std::min(0, end - kWrapSlack);
  }
  // Leaves the text at least the slack as its width: with a window of 2000 and a start of 1500,
  // `end` is at most 420.
  if (end > 0) end = std::min(end, window.Width() - start - kWrapSlack);
  if (set.inTable) set.cellWidth = window.Width();
}

class BlockTextWriter {
 public:
  BlockTextWriter(PageState& page, FlowWriter& writer, TextBlock& block, FlowBox& window)
      : page_(page),
        writer_(writer),
        block_(block),
        window_(window),
        edges_(FlowBox::Over(page.units, block.box)),
        top_(std::max(edges_.top, window.top)),
        bottom_(std::min(edges_.bottom, window.bottom)),
        position_(window.top + window.overrun) {}

  HRESULT Write(bool lastInCell) {
    Vector<HostParagraphInfo> paragraphs;
    ParagraphsInWindow found;
    RETURN_IF_FAILED(GetParagraphs(*page_.pageContent, block_.textIndex, paragraphs));
    RETURN_IF_FAILED(FindParagraphs(page_, block_, paragraphs, top_, bottom_, found));

    LinesInWindow lines;
    const auto inside = std::span(paragraphs).subspan(found.inside.first, found.inside.count);
    for (const HostParagraphInfo& paragraph : inside) {
      // The hard limit is the block's lower edge here, not the window's, so that lines which
      // follow the window are still seen and counted in `afterCount`.
      RETURN_IF_FAILED(
          ClassifyLineSegments(page_, LinesOf(paragraph), top_, bottom_, edges_.bottom, lines));
      // Goes on rather than stops, so that `lines` describes the last paragraph when `flowDone` is
      // set from it.
      if (page_.selection.AllRangesConsumed()) continue;
      TextLineSet request = Request(lines.inside);
      request.lastInCell = lastInCell && &paragraph == &inside.back();
      RETURN_IF_FAILED(TakeTextLines(page_, *page_.pageContent, block_.itemBox, paragraph, request,
                                     position_,
                                     [&](TextLineSet& set) { return WriteSet(paragraph, set); }));
    }

    block_.flowDone = lines.afterCount == 0 && found.extraCount == 0;
    MoveWindow(block_.flowDone ? bottom_ : found.bottom);
    return wroteAny_ ? S_OK : S_FALSE;
  }

 private:
  /// The x range reaches a point beyond the block, so that no character at its edge is missed.
  TextLineSet Request(IndexRange lines) const {
    const auto points = [](int32_t twips) { return static_cast<float>(twips) / kTwipsPerPoint; };
    TextLineSet set = TextLineSet::Within(
        page_, lines, points(std::max(window_.left, edges_.left - kTwipsPerPoint)),
        points(std::min(window_.right, edges_.right + kTwipsPerPoint)));
    set.inTable = block_.inTable;
    set.floor = window_.floor;
    return set;
  }

  HRESULT WriteSet(const HostParagraphInfo& paragraph, TextLineSet& set) {
    // The exchange comes first in the condition, so that blocks in tables set `wroteAny_` too
    // although they fill no gap.
    if (!std::exchange(wroteAny_, true) && !block_.inTable) RETURN_IF_FAILED(FillGapAbove(set));
    IndentWithin(window_, paragraph.align, set);
    return writer_.WriteParagraph(block_, paragraph, set);
  }

  // Filler lines replace the space before the first set. They take the whole gap or, if it is
  // shorter than one spacer, none of it.
  HRESULT FillGapAbove(TextLineSet& set) {
    const int32_t gap = set.WrittenSpaceBefore();
    int32_t unfilled = gap;
    RETURN_IF_FAILED(AddGapFillerLines(page_, writer_, window_.top + window_.overrun, unfilled));
    set.spaceBefore -= gap - unfilled;
    return S_OK;
  }

  /// The blocks of a cell may stand side by side, so none of them takes any height from the next.
  void MoveWindow(int32_t reached) {
    window_.bottom = block_.inTable ? window_.top : std::max(window_.top, reached);
    // With output down to 1260 and a bottom of 1200 the overrun is 60, and a window that starts at
    // 1200 with this overrun writes on from 1260.
    window_.overrun = position_ - window_.bottom;
  }

  PageState& page_;
  FlowWriter& writer_;
  TextBlock& block_;
  FlowBox& window_;
  // Has to stand before `top_` and `bottom_`, which are computed from it, as members are
  // initialised in the order of their declaration.
  const FlowBox edges_;
  /// Where the block and the window meet.
  const int32_t top_;
  const int32_t bottom_;
  /// How far the output reaches.
  int32_t position_;
  bool wroteAny_ = false;
};

/// Into `page.lineExtents`, unless they are there.
HRESULT ReadLineExtents(const PageState& page) {
  uint32_t count = 0;
  RETURN_IF_FAILED(page.pageContent->GetLineCounts(&count));
  if (page.lineExtents.size() == count) return S_OK;
  Vector<LineExtent> extents;
  extents.reserve(count);
  const Matrix toPage = page.ToPageSpace();
  for (uint32_t index = 0; index < count; ++index) {
    HostLineInfo line;
    RETURN_IF_FAILED(page.pageContent->GetLine(index, &line));
    const FlowBox box =
        FlowBox::Over(page.units, line.matrix.Concat(toPage).MapBounds(line.lineBox));
    extents.push_back({.top = box.top, .bottom = box.bottom});
  }
  // Stored only when every line has been read, so a failure leaves no half-filled list behind.
  page.lineExtents = std::move(extents);
  return S_OK;
}

}  // namespace

HRESULT ClassifyLineSegments(const PageState& page, IndexRange lines, int32_t top,
                             int32_t lowerLimit, int32_t hardLimit, LinesInWindow& found) {
  found = {.inside = {lines.first, 0}, .lowerLimit = lowerLimit};
  RETURN_IF_FAILED(ReadLineExtents(page));
  const auto existing = static_cast<uint32_t>(page.lineExtents.size());

  for (uint32_t i = 0; i < lines.count && lines.first + i < existing; ++i) {
    const LineExtent& box = page.lineExtents[lines.first + i];
    const int32_t upper = std::max(0, box.top);
    const int32_t shared = std::min({lowerLimit, box.bottom, hardLimit}) - std::max(upper, top);
    const bool isAbove = box.bottom <= std::max(0, top);
    // A line from 1000 to 1200 is inside a window that ends at 1100, as it shares 100 of its 200,
    // but not inside one that ends at 1090.
    const bool isHalfInside = 2 * shared >= box.bottom - upper;
    if (!isAbove && (upper > hardLimit || (!isHalfInside && box.bottom > hardLimit))) break;

    const bool isBelow = !isAbove && upper >= lowerLimit;
    // Once a line has been counted as after, no later one is inside, so the lines inside stay one
    // run that a first index and a count can describe.
    if (!isAbove && !isBelow && isHalfInside && found.afterCount == 0) {
      ++found.inside.count;
      found.lowerLimit = std::min(lowerLimit, box.bottom);
    } else if (isBelow || found.inside.count > 0) {
      ++found.afterCount;
    } else {
      ++found.inside.first;
    }
  }
  return S_OK;
}

// Makes its choice as the writing does, but writes nothing. The limits are used as given, not cut
// to the block's edges first.
HRESULT FindBlockLinesInWindow(const PageState& page, const TextBlock& block, int32_t top,
                               int32_t bottom, ParagraphsInWindow& found) {
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(*page.pageContent, block.textIndex, paragraphs));
  return FindParagraphs(page, block, paragraphs, top, bottom, found);
}

HRESULT WriteBlockText(PageState& page, FlowWriter& writer, TextBlock& block, FlowBox& window,
                       bool lastInCell) {
  return BlockTextWriter(page, writer, block, window).Write(lastInCell);
}

HRESULT AddGapFillerLines(const Page& page, FlowWriter& writer, int32_t top, int32_t& gap) {
  // A gap of three and a half spacers gives three, the last one followed by the half. A gap below
  // one spacer, or a negative one, writes nothing and is left to the caller.
  const int32_t count = gap / kSpacerTwips;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t slotTop = top + i * kSpacerTwips;
    RETURN_IF_FAILED(
        writer.WriteSpacer({.box = {page.pageBox.left, page.units.YAt(slotTop + kSpacerTwips),
                                    page.pageBox.right, page.units.YAt(slotTop)},
                            .spaceAfter = i + 1 == count ? gap % kSpacerTwips : 0}));
  }
  if (count > 0) gap = 0;
  return S_OK;
}

}  // namespace foliant
