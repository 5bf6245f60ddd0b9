#include "writers/runs/line_runs.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <span>

#include "analysis/hit_test.h"
#include "analysis/page_text.h"
#include "analysis/run_metrics.h"
#include "platform/unicode.h"
#include "writers/runs/run_builder.h"

namespace foliant {
namespace {

/// A line that leaves more points than this free has ended before it had to, where the reader
/// draws it at the page's widths; elsewhere also the next word must be shorter than the room and
/// this.
constexpr float kShortLineSlack = 8;
/// Tab stops closer than this, in twips, are one.
constexpr int32_t kTabSnap = 40;
/// Office drops a space in this font from the end of a line.
constexpr std::u16string_view kSymbolFont = u"Symbol";
constexpr size_t kMaxGapSpaces = 1000;
/// A word is measured up to this many characters: a longer one would not have fitted anyway.
constexpr uint32_t kLongestWord = 64;
/// Where no word follows a line.
constexpr uint32_t kNoWord = std::numeric_limits<uint32_t>::max();

/// A reader may wrap a line within a word after a hyphen, a dash or a slash, and after each
/// character of the scripts that wrap between characters: ideographs, kana and full-width forms,
/// Yi, and Hangul jamo and syllables.
bool BreaksAfter(char16_t code) {
  const auto within = [code](char16_t first, char16_t last) {
    return code >= first && code <= last;
  };
  return code == u'-' || code == u'/' || within(0x2010, 0x2014) || platform::IsIdeographic(code) ||
         within(0xA000, 0xA4CF) || within(0x1100, 0x11FF) || within(0xAC00, 0xD7AF);
}

/// And before an opening bracket.
bool BreaksBefore(char16_t code) { return code == u'(' || code == u'[' || code == u'{'; }

char16_t Mirrored(char16_t code) {
  if (code == u'(') return u')';
  return code == u')' ? u'(' : code;
}

/// A stretch of a line between gaps that are tabs, in the line's own space.
struct Piece {
  Vector<uint32_t> chars;  ///< In reading order.
  /// Where its glyphs start and end, spaces left out unless it has nothing else.
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
};

/// Parts the characters of one host line where a gap between neighbours on the page is a tab.
HRESULT SplitAtTabGaps(IPageText& text, std::span<const uint32_t> indices, Vector<Piece>& pieces) {
  Vector<GlyphInfo> glyphs(indices.size());
  Vector<bool> spaces(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) {
    char16_t code = 0;
    RETURN_IF_FAILED(text.GetGlyph(indices[i], &glyphs[i]));
    RETURN_IF_FAILED(text.GetCharCode(indices[i], &code));
    spaces[i] = code == u' ';
  }
  Vector<size_t> onPage(indices.size());
  std::iota(onPage.begin(), onPage.end(), 0);
  std::ranges::stable_sort(onPage, {}, [&](size_t i) { return glyphs[i].x; });
  // The glyph that reaches furthest right so far is the one whose gap counts.
  Vector<size_t> pieceOf(indices.size());
  const GlyphInfo* reach = nullptr;
  size_t piece = 0;
  for (const size_t i : onPage) {
    if (reach && IsTabGap(*reach, glyphs[i], OutputKind::Docx)) ++piece;
    pieceOf[i] = piece;
    if (!reach || glyphs[i].x + glyphs[i].width > reach->x + reach->width) reach = &glyphs[i];
  }
  pieces.assign(piece + 1, {});
  Vector<bool> blank(pieces.size(), true);
  for (size_t i = 0; i < indices.size(); ++i) {
    pieces[pieceOf[i]].chars.push_back(indices[i]);
    if (!spaces[i]) blank[pieceOf[i]] = false;
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    Piece& into = pieces[pieceOf[i]];
    if (spaces[i] && !blank[pieceOf[i]]) continue;
    into.left = std::min(into.left, glyphs[i].x);
    into.right = std::max(into.right, glyphs[i].x + glyphs[i].width);
  }
  return S_OK;
}

class LineSplitter {
 public:
  LineSplitter(PageState& page, IPageText& text, const TextLine& line, const LineLayout& layout,
               RunSink& sink)
      : page_(page),
        text_(text),
        line_(line),
        layout_(layout),
        sink_(sink),
        isDocx_(page.job.outputKind == OutputKind::Docx),
        rightToLeft_(AnyCharRefFlagged(text, line)),
        baseIndent_(layout.lineIndent - ToTwips(layout.lineStartX)),
        runs_(page, text, sink, rightToLeft_) {}

  HRESULT Split() {
    Vector<uint32_t> indices(line_.chars.size());
    std::ranges::transform(line_.chars, indices.begin(), &CharRef::charIndex);
    std::ranges::sort(indices);
    if (isDocx_ && layout_.rightToLeft) RETURN_IF_FAILED(TakePiecesFromTheRight(indices));

    for (size_t position = 0; position < indices.size(); ++position) {
      RunChar next;
      const HRESULT read = runs_.Read(indices[position], next);
      RETURN_IF_FAILED(read);
      if (read == S_FALSE) break;
      if (rightToLeft_) next.code = Mirrored(next.code);
      RETURN_IF_FAILED(position + 1 == indices.size() ? AddLast(next) : AddInner(next));
      AppendPieceTab(position);
    }
    return EndLine();
  }

 private:
  /// A tab that the order of a line from the right puts after a character.
  struct PieceTab {
    size_t after = 0;  ///< The character's place in the line's order.
    int32_t textEnd = 0;
    int32_t stop = 0;
  };

  /// A line of a paragraph that reads from right to left goes from its right end to its left, a
  /// piece between tabs at a time. The host reads a line in its own direction, and may give the
  /// page number at the left end of a line of contents before the title at its right. The tab
  /// stops of such a paragraph count from its right side.
  HRESULT TakePiecesFromTheRight(Vector<uint32_t>& indices) {
    Vector<Piece> pieces;
    RETURN_IF_FAILED(SplitAtTabGaps(text_, indices, pieces));
    std::ranges::stable_sort(pieces, std::ranges::greater{}, &Piece::right);
    const auto fromTheRight = [this](float x) {
      return layout_.lineIndent + ToTwips(line_.right - x);
    };
    indices.clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
      indices.insert(indices.end(), pieces[i].chars.begin(), pieces[i].chars.end());
      if (i + 1 == pieces.size()) break;
      const int32_t stop = fromTheRight(pieces[i + 1].right);
      if (static_cast<double>(stop - layout_.lineIndent) / kTwipsPerPoint > layout_.availableWidth)
        continue;
      pieceTabs_.push_back(
          {.after = indices.size() - 1, .textEnd = fromTheRight(pieces[i].left), .stop = stop});
    }
    return S_OK;
  }

  void AppendPieceTab(size_t position) {
    if (pieceTabs_.empty() || pieceTabs_.front().after != position) return;
    const PieceTab tab = pieceTabs_.front();
    pieceTabs_.erase(pieceTabs_.begin());
    if (const std::optional stop = SnapTabStop(sink_.tabStops, tab.stop)) {
      runs_.AppendTab(tab.textEnd, *stop);
    }
  }

  HRESULT AddInner(RunChar next) {
    CharSpacing gap = ComputeLineSpacing(text_, next.index, baseIndent_, page_.job.outputKind);
    const double reach = (static_cast<double>(gap.tabPosition) - layout_.indent) / kTwipsPerPoint;
    // A line from the right has its tabs between its pieces.
    if (!isDocx_ || layout_.rightToLeft || reach > layout_.availableWidth) gap.tabPosition = 0;
    if (next.code == u'\t') next.code = u' ';
    next.spacing = gap.spacing;
    RETURN_IF_FAILED(Add(next));

    if (!isDocx_) return FillGapWithSpaces(gap.spacing);
    if (gap.tabPosition == 0) return S_OK;
    if (const std::optional stop = SnapTabStop(sink_.tabStops, gap.tabPosition)) {
      runs_.AppendTab(baseIndent_ + ToTwips(next.glyph.x + next.glyph.width), *stop);
    }
    return S_OK;
  }

  HRESULT AddLast(RunChar last) {
    const bool isSpace = last.code == u' ';
    if (isSpace && runs_.Opener() &&
        page_.fontCache.ResolveRunFont(last.state.fontId).name == kSymbolFont) {
      last.state = runs_.Opener()->state;
      last.glyph = runs_.Opener()->glyph;
    }
    RETURN_IF_FAILED(Add(last));
    endsWithSpaceRun_ = isDocx_ && !isSpace;
    const uint32_t following = layout_.next ? FirstCharOf(*layout_.next) : kNoWord;
    endsWithBreak_ = !layout_.lastLine && HasEndedShort(following);
    if (layout_.appendTrailingSpace && !endsWithSpaceRun_) runs_.AppendText(u" ");
    return S_OK;
  }

  HRESULT Add(RunChar next) {
    next.link = FindLinkForCharBox(page_, next.state, next.glyph, line_.lineMatrix);
    next.highlight = FindHighlightForCharBox(page_, next.state, next.glyph, line_.lineMatrix);
    hostLineWidth_ += next.glyph.advance;
    const FontRec* font = page_.fontCache.Find(next.state.fontId);
    travels_ &= font && font->embedded;

    const bool startsHostLine =
        runs_.Opener() && runs_.Opener()->glyph.hostLine != next.glyph.hostLine;
    if (startsHostLine) {
      RETURN_IF_FAILED(JoinHostLines(next.index));
      hostLineWidth_ = next.glyph.advance;
    }
    return runs_.Add(next, startsHostLine);
  }

  /// `following` is the first character of the next host line.
  HRESULT JoinHostLines(uint32_t following) {
    if (!HasEndedShort(following)) {
      runs_.AppendText(u" ");
      return S_OK;
    }
    RETURN_IF_FAILED(runs_.Flush());
    WriteWrapBreak();
    return S_OK;
  }

  /// A cell has neither tabs nor character spacing.
  HRESULT FillGapWithSpaces(int32_t gapTwips) {
    if (gapTwips <= 0) return S_OK;
    const U16String font(page_.fontCache.ResolveRunFont(runs_.Opener()->state.fontId).name);
    double width = 0;
    double height = 0;
    RETURN_IF_FAILED(page_.job.contentServices->MeasureText(
        font.c_str(), runs_.Size() * 2, kHostFalse, kHostFalse, u" ", &width, &height));
    const size_t count = width > 0 ? Truncate<size_t>(gapTwips / (width * kTwipsPerPoint)) : 0;
    runs_.AppendText(U16String(std::min(count, kMaxGapSpaces), u' '));
    return S_OK;
  }

  HRESULT EndLine() {
    const uint32_t emptyLines = layout_.lastLine ? 0 : layout_.extraBreaks;
    if (!isDocx_ && !runs_.IsEmpty()) {
      const uint32_t breaks = emptyLines + (layout_.inTableCell && !layout_.lastLine ? 1 : 0);
      for (uint32_t i = 0; i < breaks; ++i) runs_.AppendText(u"\r\n");
    }
    RETURN_IF_FAILED(runs_.Flush());
    // A break parts the words as a space does. A reader keeps a space before a break on the line,
    // and where the line fills its box in the face that the reader draws, the break goes down to a
    // line of its own: a row of least height grows by it, one of exact height hides its last line.
    const bool breaks = endsWithBreak_ || (isDocx_ && emptyLines > 0);
    if (endsWithSpaceRun_ && !breaks) sink_.WriteSpaceRun(runs_.Size());
    if (isDocx_ && emptyLines > 0) sink_.WriteWrapBreak(emptyLines);
    if (endsWithBreak_) WriteWrapBreak();
    return S_OK;
  }

  /// The line has ended before it had to. `following` is the first character of the word after it.
  bool HasEndedShort(uint32_t following) const {
    const float room = layout_.availableWidth - hostLineWidth_;
    // The package draws a face that it carries at the page's widths, and the break keeps the line
    // as it is. A face that stands in for one may draw it wider: where the next word would not
    // have fitted by far, the line has wrapped, and with no break the reader wraps it again where
    // it must instead of leaving a word alone on a line. Nearer than that, a reader that sets the
    // line a little shorter would take the word up.
    return isDocx_ && room > kShortLineSlack &&
           (travels_ || following == kNoWord || room + kShortLineSlack > WordAdvance(following));
  }

  /// In points, as on the page: from the character at `first` up to where a reader may wrap the
  /// line next.
  float WordAdvance(uint32_t first) const {
    float advance = 0;
    GlyphInfo start;
    if (Failed(text_.GetGlyph(first, &start))) return 0;
    for (uint32_t index = first; index - first < kLongestWord; ++index) {
      char16_t code = 0;
      GlyphInfo glyph;
      if (Failed(text_.GetCharCode(index, &code)) || code == u' ' || code == 0 ||
          (index > first && BreaksBefore(code)) || Failed(text_.GetGlyph(index, &glyph)) ||
          glyph.hostLine != start.hostLine) {
        break;
      }
      advance += glyph.advance;
      if (BreaksAfter(code)) break;
    }
    return advance;
  }

  static uint32_t FirstCharOf(const TextLine& line) {
    return std::ranges::min(line.chars, {}, &CharRef::charIndex).charIndex;
  }

  void WriteWrapBreak() {
    sink_.WriteWrapBreak(1);
    sink_.endedWithBreak = true;
  }

  PageState& page_;
  IPageText& text_;
  const TextLine& line_;
  const LineLayout& layout_;
  RunSink& sink_;
  const bool isDocx_;
  const bool rightToLeft_;
  /// Turns an x of the line's own space, in twips, into a position in the paragraph.
  const int32_t baseIndent_;

  RunBuilder runs_;
  /// In the order of the characters that they follow.
  Vector<PieceTab> pieceTabs_;
  float hostLineWidth_ = 0;
  /// The package carries every font of the line so far.
  bool travels_ = true;
  bool endsWithSpaceRun_ = false;
  bool endsWithBreak_ = false;
};

}  // namespace

std::optional<int32_t> SnapTabStop(Vector<int32_t>& stops, int32_t position) {
  bool known = false;
  for (const int32_t stop : stops) {
    if (std::abs(stop - position) >= kTabSnap) continue;
    position = stop;
    known = true;
  }
  if (!known && stops.size() >= RunSink::kMaxTabStops) return std::nullopt;
  if (!known) stops.push_back(position);
  return position;
}

HRESULT WriteLineRuns(PageState& page, IPageText& text, const TextLine& line,
                      const LineLayout& layout, RunSink& sink) {
  return LineSplitter(page, text, line, layout, sink).Split();
}

HRESULT WritePptxLineRuns(PageState& page, IPageText& text, const HostLineInfo& line,
                          int32_t indent, RunSink& sink) {
  sink.rightToLeft = StartsRightToLeft(text, {line.firstChar, line.charCount});
  RunBuilder runs(page, text, sink, sink.rightToLeft);
  for (uint32_t i = 0; i < line.charCount; ++i) {
    RunChar next;
    const HRESULT read = runs.Read(line.firstChar + i, next);
    RETURN_IF_FAILED(read);
    if (read == S_FALSE) break;

    const CharSpacing gap = ComputeLineSpacing(text, next.index, indent, OutputKind::Pptx);
    next.spacing = gap.spacing;
    next.link = FindLinkForCharBox(page, next.state, next.glyph, line.matrix);
    RETURN_IF_FAILED(runs.Add(next));
    const bool getsTab = gap.tabPosition != 0 && page.selection.IsCharSelected(next.index);
    if (getsTab && sink.tabStops.size() < RunSink::kMaxTabStops) {
      sink.tabStops.push_back(gap.tabPosition);
      runs.AppendText(u"\t");
    }
  }

  // An unselected line keeps its height, so that the selected ones below it stay in place.
  const bool isPlaceholder =
      page.selection.IsText() && !page.selection.AllRangesConsumed() &&
      !page.selection.IsRangeSelected(line.firstChar, line.firstChar + line.charCount - 1);
  if (isPlaceholder) runs.AppendText(u" ");
  return runs.Flush();
}

}  // namespace foliant
