#pragma once

#include "writers/pptx/text_boxes.h"

namespace foliant {

/// The lines of a text that cannot stay text. They become outlines where that is allowed and
/// possible, and pictures otherwise; mirrored glyphs always become pictures
/// that keep their text as their description.
class DeferredText {
 public:
  DeferredText(const Slide& slide, const TextSource& source) : slide_(slide), source_(source) {}

  /// Notes the selected characters of the line.
  void AppendDeferredTextRange(const HostLineInfo& line, bool mirrored);

  /// Writes what has been noted since the last call.
  HRESULT WritePending();

 private:
  /// Both ends included.
  struct DeferredTextRange {
    uint32_t firstChar;
    uint32_t lastChar;
    bool mirrored;
  };

  HRESULT WritePptxTextBoxContent(const DeferredTextRange& range);
  HRESULT CutClipToRange(const DeferredTextRange& range, RectF& clip) const;
  HRESULT WriteMirrored(const DeferredTextRange& range);
  /// Normalised, in the space of the text.
  HRESULT GetRangeBox(const DeferredTextRange& range, RectF& box) const;
  HRESULT WriteItemAt(const ContentLevel& level, std::span<const uint32_t> path);

  const Slide& slide_;
  const TextSource& source_;
  Vector<DeferredTextRange> pending_;
  /// An item can draw parts of several lines, and is written for the first of them.
  Set<Vector<uint32_t>> writtenItems_;
};

}  // namespace foliant
