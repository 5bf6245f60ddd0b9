#pragma once

#include "writers/runs/run_sink.h"

namespace foliant {

/// The font of what has no text of its own: spacers, breaks and the spaces between lines.
inline constexpr std::string_view kFillerFonts =
    R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/>)";

/// The two elements that give a run its size.
String DocxSize(int32_t halfPoints);

/// A run of the filler font around `content`.
String DocxFillerRun(int32_t halfPoints, std::string_view content);

/// The name of the most similar of the sixteen colours that Word highlights with.
std::string_view NearestHighlightColor(ColorRef color);

/// Collects the markup of a paragraph's runs.
class DocxRunWriter final : public RunSink {
 public:
  explicit DocxRunWriter(const HyperlinkRegistry& links) : links_(links) {}

  HRESULT WriteRun(const Run& run) override;
  void WriteWrapBreak(uint32_t count) override;
  void WriteSpaceRun(int32_t size) override;

  /// Sorts the tab stops, and gives the runs. A tab only moves on to the next stop, so each becomes
  /// as many as it takes to reach its own.
  String Finish();

 private:
  HRESULT WriteDocxRun(const Run& run);
  void WriteText(const Run& run);

  const HyperlinkRegistry& links_;
  String markup_;
  /// With `textPos` as the place in `markup_` where the tab goes.
  Vector<TabRecord> tabs_;
};

}  // namespace foliant
