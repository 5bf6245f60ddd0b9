#pragma once

// The contract between the run splitters and the formats. Lengths are in the format's units:
//
//              size            baseline              spacing         tab stops
//   document   half-points     half-points           twips           twips
//   slide      1/100 point     1/100000 of the size  1/100 point     EMU
//   sheet      points          points                twips           none

#include <optional>
#include <span>

#include "analysis/run_metrics.h"

namespace foliant {

/// A tab in a document's run, in twips.
struct TabRecord {
  size_t textPos = 0;    ///< Of the tab character within the run's text.
  int32_t textEndX = 0;  ///< Where the text before it ends.
  int32_t stop = 0;      ///< What it aims at; other stops may lie between.
};

/// Characters of one line that look alike.
struct Run {
  IPageText& pageText;
  /// Not escaped. Empty only in a run that has nothing to do but close a link.
  std::u16string_view text;
  RunFont font;
  /// Those of the first character.
  GlyphInfo glyph;
  TextState state;

  int32_t size = 0;
  int32_t baseline = 0;
  int32_t spacing = 0;
  RunDecoration decoration;
  bool rightToLeft = false;
  /// Shown otherwise, such as by a picture: the text is there to be found, not seen.
  bool unpainted = false;
  std::optional<ColorRef> highlight;

  LinkIndex link = kNoLink;
  /// Whether the run is the first, or the last, of its link on this line.
  bool opensLink = false;
  bool closesLink = false;

  std::span<const TabRecord> tabs;
};

/// Receives the runs of one paragraph, line by line.
class RunSink {
 public:
  static constexpr size_t kMaxTabStops = 32;

  /// A failure ends the line.
  virtual HRESULT WriteRun(const Run& run) = 0;
  /// Only documents get these two.
  virtual void WriteWrapBreak(uint32_t /*count*/) {}
  virtual void WriteSpaceRun(int32_t /*size*/) {}

  /// The splitter collects them here, in the order in which they come up.
  Vector<int32_t> tabStops;
  /// A line has ended short of the available width, and a wrap break was written for that.
  bool endedWithBreak = false;
  /// A line of a slide reads from right to left as a whole, as its first letter does.
  bool rightToLeft = false;

 protected:
  ~RunSink() = default;
};

/// The nearest size that the format accepts.
int32_t ClampRunSize(OutputKind kind, int32_t size);

/// The colour that a character shows: that of its fill, or else of its stroke. `color` stays empty
/// for a character that is not painted.
HRESULT GetCharColor(IPageText& text, const GlyphInfo& glyph, std::optional<ColorRef>& color);

/// The colour behind an id of a TextGraphicState.
HRESULT GetTextColor(IPageText& text, uint32_t colorId, ColorRef& color);

}  // namespace foliant
