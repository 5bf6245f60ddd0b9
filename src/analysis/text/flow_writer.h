#pragma once

// What the text flow asks of a format.

#include <span>

#include "analysis/text/text_lines.h"

namespace foliant {

/// A window of the page that text is written into, in twips from the page's upper left corner.
/// Whoever writes into it moves `bottom` to where he has stopped.
struct FlowBox {
  /// The window over a normalised box of page space.
  static FlowBox Over(const PageUnits& units, const RectF& box) {
    return {ToTwips(box.left), units.TwipsFromTop(box.bottom), ToTwips(box.right),
            units.TwipsFromTop(box.top)};
  }

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  /// Paragraphs are not exactly as high as their text was. This is how far the output reaches below
  /// `top`, and after writing below `bottom`; the next gap makes up for it.
  int32_t overrun = 0;
  /// Where what is written must end at the latest, or 0: the foot of the page's body, or the lower
  /// edge of a table's cell. What would reach below it takes its room from the gaps above it first,
  /// then from the pitch of its lines.
  int32_t floor = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  /// After writing: the window for what follows, down to `limit`.
  FlowBox Rest(int32_t limit) const { return {left, bottom, right, limit, overrun, floor}; }
};

/// One column of a column set.
struct LineGroup {
  RectF box;
  Vector<TextBlock*> blocks;
};

/// The height of an empty paragraph of kSpacerHalfPoints.
inline constexpr int32_t kSpacerTwips = 276;
inline constexpr int32_t kSpacerHalfPoints = 24;
/// For an empty paragraph that must be there but is to take no room.
inline constexpr int32_t kTinySpacerHalfPoints = 1;
/// The height of an empty paragraph on a line of one point.
inline constexpr int32_t kOnePointTwips = 20;

/// An empty paragraph.
struct Spacer {
  /// The slot that it fills, in page space.
  RectF box;
  int32_t halfPoints = kSpacerHalfPoints;
  int32_t spaceAfter = 0;
  /// It stands on a line of kOnePointTwips, as high in every reader, whatever face draws its font.
  bool onePointLine = false;
};

class FlowWriter {
 public:
  /// A paragraph of the page's own text. The set has lines, and their fonts are cached.
  virtual HRESULT WriteParagraph(const TextBlock& block, const HostParagraphInfo& paragraph,
                                 const TextLineSet& set) = 0;
  /// Writes `block.table`, with the gap from `flow.top` to it, and moves `flow.bottom` to its end.
  virtual HRESULT WriteTableBlock(TextBlock& block, FlowBox& flow) = 0;

  // A sheet has neither gaps, nor columns, nor a foot.

  virtual HRESULT WriteSpacer(const Spacer& /*spacer*/) { return S_OK; }
  /// A block at the page's foot, or on a slide, at its place and out of the flow; S_FALSE where it
  /// is to flow.
  virtual HRESULT WriteFootBlock(TextBlock& /*block*/) { return S_FALSE; }
  /// What follows goes into the first of these columns, which run from left to right.
  virtual void BeginColumnSet(std::span<const LineGroup> /*columns*/) {}
  virtual void NextColumn() {}

 protected:
  ~FlowWriter() = default;
};

}  // namespace foliant
