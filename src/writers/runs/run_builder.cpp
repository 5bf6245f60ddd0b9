#include "writers/runs/run_builder.h"

#include <algorithm>
#include <cmath>

#include "host/host_call.h"
#include "platform/unicode.h"
#include "utility/text/symbol_faces.h"

namespace foliant {
namespace {

constexpr char16_t kMissingChar = u'\u25A1';
constexpr char16_t kDelete = 0x7F;
constexpr float kSameTolerance = 0.01F;
/// In points: how far a word of unpainted text may be written from its place on the page.
constexpr double kUnpaintedDrift = 2;
/// As fractions: the narrowest and the widest scale that a document's run takes.
constexpr double kMinScale = 0.01;
constexpr double kMaxScale = 6;
/// The share of its em by which a reader condenses a character at most.
constexpr double kMostCondensing = 1.0 / 6;
/// Where office applications put the codes of a symbol font: U+F000 plus the code.
constexpr char16_t kFirstSymbol = 0xF000;
constexpr char16_t kLastSymbol = 0xF0FF;

/// A format's units, and the values that it accepts.
struct RunUnits {
  int32_t minSize;
  int32_t maxSize;
  float baselineUnit;
  int32_t maxBaseline;
  int32_t maxSpacing;
  /// The unit of a run's spacing, per point.
  double spacingPerPoint;
};

constexpr RunUnits UnitsOf(OutputKind kind) {
  if (kind == OutputKind::Docx) return {1, 3276, 2, 3168, 31680, kTwipsPerPoint};
  if (kind == OutputKind::Pptx) return {100, 400000, 100000, 10000000, 400000, 100};
  return {1, 409, 1, 409, 31680, kTwipsPerPoint};
}

constexpr bool IsSurrogatePair(char16_t first, char16_t second) {
  return (first & 0xFC00) == 0xD800 && (second & 0xFC00) == 0xDC00;
}

constexpr bool IsUnwritable(char16_t code) {
  return code >= 0xFFFE || (code < u' ' && code != u'\t' && code != u'\n' && code != u'\r');
}

constexpr bool IsDropped(char16_t code) {
  return code == u'\n' || code == u'\r' || code == kDelete;
}

bool Same(float a, float b) { return std::abs(a - b) <= kSameTolerance; }

bool Has(const TextState& state, uint32_t styleFlags) {
  return (state.styleFlags & styleFlags) != 0;
}

bool IsScript(const TextState& state) {
  return Has(state, text_style::kSubscript | text_style::kSuperscript);
}

/// In points: what the character advances by at a scale of 100 and no spacing.
double NaturalWidth(const RunChar& next) {
  return double{next.glyph.width} * 100 / std::max(next.state.horizontalScale, 1.0F);
}

}  // namespace

int32_t ClampRunSize(OutputKind kind, int32_t size) {
  return std::clamp(size, UnitsOf(kind).minSize, UnitsOf(kind).maxSize);
}

HRESULT RunBuilder::Read(uint32_t index, RunChar& next) {
  next = {.index = index};
  RETURN_IF_FAILED(pageText_.GetCharCode(index, &next.code));
  if (next.code == 0 || page_.selection.AllRangesConsumed()) return S_FALSE;
  if (IsUnwritable(next.code)) next.code = kMissingChar;
  RETURN_IF_FAILED(pageText_.GetGlyph(index, &next.glyph));
  RETURN_IF_FAILED(pageText_.GetTextState(next.glyph.textStateIndex, &next.state));
  next.code = DrawnSymbol(next);
  return S_OK;
}

char16_t RunBuilder::DrawnSymbol(const RunChar& next) {
  if (next.code < kFirstSymbol || next.code > kLastSymbol) return next.code;
  const FontRec* record = page_.fontCache.Find(next.state.fontId);
  if (!record || record->embedded) return next.code;
  const char32_t drawn =
      SymbolFaceCharacter(platform::ToUtf8(record->family), next.code - kFirstSymbol);
  return drawn != 0 && drawn <= 0xFFFF ? static_cast<char16_t>(drawn) : next.code;
}

HRESULT RunBuilder::Add(const RunChar& next, bool endsRun) {
  const bool completesPair = IsSurrogatePair(std::exchange(previousCode_, next.code), next.code);
  if (!opener_ || (!completesPair && (endsRun || !Continues(next)))) {
    const bool startsUnder = StartsUnder(next);
    if (startsUnder || (stacked_ && IsScript(next.state))) ReachStackedScript(next);
    RETURN_IF_FAILED(FlushBefore(next.link));
    opener_ = next;
    stacked_ = startsUnder;
    unpainted_ = IsUnpainted(next);
  }
  if (page_.selection.IsCharSelected(next.index, Consume::Yes) && !IsDropped(next.code)) {
    if (const std::optional start = unpainted_ ? WordStartAt(next) : std::nullopt)
      wordStarts_.push_back(*start);
    mixedScales_ =
        mixedScales_ || !Same(opener_->state.horizontalScale, next.state.horizontalScale);
    text_ += next.code;
    writtenWidth_ += next.glyph.width;
    naturalWidth_ += NaturalWidth(next);
  }
  sourceWidth_ += next.glyph.advance;
  drawnEnd_ = std::max(drawnEnd_, next.glyph.x + next.glyph.width);
  spanEnd_ = next.glyph.x + next.glyph.advance;
  return S_OK;
}

/// Only in documents, where a run's scale and spacing are its own; a script, which may stand
/// under the run before it, and right-to-left text keep the runs of their look.
bool RunBuilder::IsUnpainted(const RunChar& next) const {
  if (kind_ != OutputKind::Docx || rightToLeft_ || IsScript(next.state)) return false;
  TextGraphicState paint;
  return page_.textUnpainted ||
         (Succeeded(pageText_.GetGraphicState(next.glyph.graphicStateIndex, &paint)) &&
          (paint.flags & (TextGraphicState::kFilled | TextGraphicState::kStroked)) == 0);
}

std::optional<RunBuilder::WordStart> RunBuilder::WordStartAt(const RunChar& next) const {
  if (text_.empty() || text_.back() != u' ' || next.code == u' ') return std::nullopt;
  return WordStart{next.glyph.x - opener_->glyph.x, naturalWidth_};
}

/// Whether the run, with `next` in it and fitted to the width that it then has, still starts each
/// of its words near its place. Only a space or the start of a word can end a run: the letters of a
/// word follow each other closely.
bool RunBuilder::KeepsWordsInPlace(const RunChar& next) const {
  // A tab sets the text after it at its place; the run before it ends where its text does.
  if (text_.empty() || text_.back() == u'\t' || opener_->glyph.hostLine != next.glyph.hostLine)
    return false;
  const std::optional start = WordStartAt(next);
  if (!start && next.code != u' ') return true;
  const double natural = naturalWidth_ + NaturalWidth(next);
  const double span = next.glyph.x + next.glyph.advance - opener_->glyph.x;
  if (natural <= 0 || span <= 0) return false;
  const double scale = span / natural;
  const auto stays = [scale](const WordStart& word) {
    return std::abs(word.natural * scale - word.offset) <= kUnpaintedDrift;
  };
  return scale >= kMinScale && scale <= kMaxScale && std::ranges::all_of(wordStarts_, stays) &&
         (!start || stays(*start));
}

void RunBuilder::FitUnpainted(TextState& state, int32_t& spacing) const {
  const auto written =
      std::ranges::count_if(text_, [](char16_t code) { return !platform::IsLowSurrogate(code); });
  const double span = spanEnd_ - opener_->glyph.x;
  if (written == 0 || naturalWidth_ <= 0 || span <= 0) return;
  const double scale = std::clamp(std::round(100 * span / naturalWidth_), 1.0, 100 * kMaxScale);
  state.horizontalScale = static_cast<float>(scale);
  // The spacing makes up for the scale's rounding.
  spacing =
      Round((span - naturalWidth_ * scale / 100) * kTwipsPerPoint / static_cast<double>(written));
}

void RunBuilder::LimitCondensing(int32_t halfPoints, TextState& state, int32_t& spacing) const {
  const auto written =
      std::ranges::count_if(text_, [](char16_t code) { return !platform::IsLowSurrogate(code); });
  const int32_t most = Truncate(halfPoints * kTwipsPerPoint / 2.0 * kMostCondensing);
  // A script's spacing moves what follows it, as a script stacked over it, not its own letters.
  if (kind_ != OutputKind::Docx || written == 0 || IsScript(state) || naturalWidth_ <= 0 ||
      spacing >= -most) {
    return;
  }
  // In points: what the run advances by, which places what follows it.
  const auto count = static_cast<double>(written);
  const double advance =
      naturalWidth_ * state.horizontalScale / 100 + count * spacing / kTwipsPerPoint;
  // A run that ends before it starts moves what follows back over it: it is not condensed text.
  if (advance <= 0) return;
  const double scale = std::floor(100 * (advance + count * most / kTwipsPerPoint) / naturalWidth_);
  state.horizontalScale = static_cast<float>(std::clamp(scale, 1.0, 100 * kMaxScale));
  spacing = Round((advance - naturalWidth_ * state.horizontalScale / 100) * kTwipsPerPoint / count);
}

/// Only scripts on one host line are compared: elsewhere a run that starts left of the one before
/// it is a line of its own, or right-to-left text, and a sheet has no spacing.
bool RunBuilder::StartsUnder(const RunChar& next) const {
  return opener_ && kind_ != OutputKind::Xlsx && !rightToLeft_ &&
         opener_->glyph.hostLine == next.glyph.hostLine && IsScript(opener_->state) &&
         IsScript(next.state) && next.glyph.x < drawnEnd_;
}

/// Spaces the open run's characters so that `next` begins where the page draws it, and not after
/// the open run as a word processor would set it: the scripts stay stacked and the line keeps the
/// width that it has on the page. The run is taken to begin at its own place.
void RunBuilder::ReachStackedScript(const RunChar& next) {
  const auto written =
      std::ranges::count_if(text_, [](char16_t code) { return !platform::IsLowSurrogate(code); });
  if (written == 0 || text_.find(u'\t') != U16String::npos ||
      opener_->glyph.hostLine != next.glyph.hostLine)
    return;
  const double gap = next.glyph.x - opener_->glyph.x - writtenWidth_;
  opener_->spacing = Round(gap * UnitsOf(kind_).spacingPerPoint / static_cast<double>(written));
}

void RunBuilder::AppendTab(int32_t textEndX, int32_t stop) {
  tabs_.push_back({text_.size(), textEndX, stop});
  spanEnd_ = drawnEnd_;
  text_ += u'\t';
}

bool RunBuilder::Continues(const RunChar& next) const {
  const TextState& a = opener_->state;
  const TextState& b = next.state;
  const bool looksAlike = opener_->glyph.graphicStateIndex == next.glyph.graphicStateIndex &&
                          opener_->link == next.link && opener_->highlight == next.highlight &&
                          a.fontId == b.fontId && a.styleFlags == b.styleFlags &&
                          Same(a.size, b.size) && Same(a.slant, b.slant) && Same(a.rise, b.rise);
  if (!looksAlike || kind_ == OutputKind::Xlsx) return looksAlike;
  const bool sameScale = Same(a.horizontalScale, b.horizontalScale);
  // Until its scale changes, a run of unpainted text keeps the look of its first character, as
  // any run does: its scale and spacing are then the PDF's own.
  if (unpainted_ && (mixedScales_ || !sameScale)) return KeepsWordsInPlace(next);

  // A slide imitates condensed text by a spacing that depends on the character's width.
  const bool needsSameWidth = kind_ == OutputKind::Pptx && a.horizontalScale != 100;
  return opener_->spacing == next.spacing && sameScale &&
         (!needsSameWidth || Same(opener_->glyph.width, next.glyph.width));
}

HRESULT RunBuilder::FlushBefore(LinkIndex nextLink) {
  if (!opener_) return S_OK;
  const RunChar& first = *opener_;
  const bool closesLink = first.link != kNoLink && first.link != nextLink;
  if (!text_.empty() || (linkIsOpen_ && closesLink)) {
    const RunFont font = page_.fontCache.ResolveRunFont(first.state.fontId);
    const int32_t maxSpacing = UnitsOf(kind_).maxSpacing;
    TextState state = first.state;
    int32_t spacing = first.spacing;
    if (mixedScales_) FitUnpainted(state, spacing);
    const int32_t size = font.fallback ? FittedSize(font) : Size();
    if (!font.fallback) LimitCondensing(size, state, spacing);
    RETURN_IF_FAILED(sink_.WriteRun(
        {.pageText = pageText_,
         .text = text_,
         .font = font,
         .glyph = first.glyph,
         .state = state,
         .size = size,
         .baseline = Baseline(),
         .spacing = std::clamp(spacing, -maxSpacing, maxSpacing),
         .decoration = CharStyleToRunFlags(first.state.styleFlags),
         .rightToLeft = rightToLeft_,
         .unpainted = page_.textUnpainted,
         .highlight = first.highlight ? std::optional(first.highlight->color) : std::nullopt,
         .link = first.link,
         .opensLink = first.link != kNoLink && !linkIsOpen_,
         .closesLink = closesLink,
         .tabs = tabs_}));
    linkIsOpen_ = first.link != kNoLink && !closesLink;
  }
  text_.clear();
  tabs_.clear();
  sourceWidth_ = 0;
  writtenWidth_ = 0;
  drawnEnd_ = 0;
  wordStarts_.clear();
  mixedScales_ = false;
  naturalWidth_ = 0;
  spanEnd_ = 0;
  return S_OK;
}

int32_t RunBuilder::Size() const {
  if (!opener_) return UnitsOf(kind_).minSize;
  TextState state = opener_->state;
  // A slide draws any text off the baseline as smaller.
  if (kind_ == OutputKind::Pptx && Baseline() != 0) state.styleFlags |= text_style::kSuperscript;
  return ClampRunSize(kind_, RunSize(page_, state));
}

int32_t RunBuilder::Baseline() const {
  const TextState& state = opener_->state;
  float rise = state.rise;
  if (Has(state, text_style::kSuperscript) && !Has(state, text_style::kSubscript)) {
    rise += state.rise * state.descent / (state.ascent + state.descent);
  }
  if (kind_ == OutputKind::Pptx || IsScript(state)) rise /= state.size;
  const RunUnits units = UnitsOf(kind_);
  return std::clamp(Truncate(rise * units.baselineUnit), -units.maxBaseline, units.maxBaseline);
}

int32_t RunBuilder::FittedSize(const RunFont& font) {
  if (kind_ == OutputKind::Pptx) return Size();
  double width = sourceWidth_ * page_.units.pageMatrix.a;
  for (const TabRecord& tab : tabs_)
    width -= (static_cast<double>(tab.stop) - tab.textEndX) / kTwipsPerPoint;

  const int32_t halfPointsPerUnit = kind_ == OutputKind::Xlsx ? 2 : 1;
  int32_t halfPoints = Size() * halfPointsPerUnit;
  // A space at the end may run over; it is often one that the page does not have.
  const U16String measured = text_.substr(0, text_.find_last_not_of(u" \r\n") + 1);
  Answered(FitFontSize(page_.job, measured, font, width, halfPoints));
  return halfPoints / halfPointsPerUnit;
}

}  // namespace foliant
