#pragma once

#include "writers/runs/run_sink.h"

namespace foliant {

/// A character with all that decides which run it belongs to.
struct RunChar {
  uint32_t index = 0;
  char16_t code = 0;
  GlyphInfo glyph;
  TextState state;
  int32_t spacing = 0;
  LinkIndex link = kNoLink;
  const HighlightQuad* highlight = nullptr;
};

/// What the splitters share: it holds the open run of a line and hands it on when the look changes.
class RunBuilder {
 public:
  RunBuilder(PageState& page, IPageText& text, RunSink& sink, bool rightToLeft)
      : page_(page),
        pageText_(text),
        sink_(sink),
        kind_(page.job.outputKind),
        rightToLeft_(rightToLeft) {}

  /// Reads a character, apart from its spacing, link and highlight. S_FALSE when the line ends
  /// here.
  HRESULT Read(uint32_t index, RunChar& next);

  /// Appends the character, to a new run if it looks different or `endsRun` is set.
  HRESULT Add(const RunChar& next, bool endsRun = false);
  void AppendText(std::u16string_view text) { text_ += text; }
  void AppendTab(int32_t textEndX, int32_t stop);

  /// Hands on the open run, and closes its link.
  HRESULT Flush() { return FlushBefore(kNoLink); }

  bool IsEmpty() const { return text_.empty(); }
  /// The character that has opened the latest run; null before the first.
  const RunChar* Opener() const { return opener_ ? &*opener_ : nullptr; }
  /// That of the latest run.
  int32_t Size() const;

 private:
  /// In points, in the line's space, from where the run starts: where a word of the run starts on
  /// the page, and how far the written characters before it advance at a scale of 100.
  struct WordStart {
    float offset = 0;
    double natural = 0;
  };

  /// For a symbol font's code at U+F000 plus the code, where the package does not carry the font:
  /// the character that the font's face draws there, when that is known. Else the code as it is.
  char16_t DrawnSymbol(const RunChar& next);
  bool Continues(const RunChar& next) const;
  bool IsUnpainted(const RunChar& next) const;
  bool KeepsWordsInPlace(const RunChar& next) const;
  /// Where `next` starts a word of the open run, if it does.
  std::optional<WordStart> WordStartAt(const RunChar& next) const;
  /// The scale in percent and the spacing that give the unpainted run the width that it has on the
  /// page.
  void FitUnpainted(TextState& state, int32_t& spacing) const;
  /// A reader condenses a character by no more than a share of its em: where the run is set closer
  /// than that, its scale takes what the spacing cannot, and it keeps its width.
  void LimitCondensing(int32_t halfPoints, TextState& state, int32_t& spacing) const;
  bool StartsUnder(const RunChar& next) const;
  void ReachStackedScript(const RunChar& next);
  HRESULT FlushBefore(LinkIndex nextLink);
  int32_t Baseline() const;
  int32_t FittedSize(const RunFont& font);

  PageState& page_;
  IPageText& pageText_;
  RunSink& sink_;
  const OutputKind kind_;
  const bool rightToLeft_;

  std::optional<RunChar> opener_;
  U16String text_;
  Vector<TabRecord> tabs_;
  /// What the run's characters take up on the page, in points.
  double sourceWidth_ = 0;
  /// In points, in the line's space: what the run's written characters advance by in the output,
  /// and how far to the right the page draws them.
  double writtenWidth_ = 0;
  float drawnEnd_ = 0;
  /// The run began before the one ahead of it ended, as a lowered and a raised script stacked at
  /// one place do.
  bool stacked_ = false;
  char16_t previousCode_ = 0;
  bool linkIsOpen_ = false;

  /// Of a run that is not painted, as the text layer over a scan is not: such text needs its place
  /// and not its look, so that once its scale changes the run goes on across scales and spacings,
  /// and is written at the one scale that gives it its width on the page, for as long as that keeps
  /// each word near its place. A reader draws each such run apart, which takes time.
  bool unpainted_ = false;
  /// Whether the run holds unpainted characters of more than one scale, and is written at the one
  /// scale that fits it to its width.
  bool mixedScales_ = false;
  Vector<WordStart> wordStarts_;
  /// What the written characters advance by at a scale of 100 and no spacing, and where the run
  /// ends on the page.
  double naturalWidth_ = 0;
  float spanEnd_ = 0;
};

}  // namespace foliant
