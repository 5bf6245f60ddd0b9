#include "analysis/text/text_lines.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "analysis/run_metrics.h"
#include "platform/unicode.h"

namespace foliant {
namespace {

/// Word puts a little more of a line's spare pitch above the text than the fonts' shares suggest.
constexpr double kExtraAdjust = 0.15;
/// A single line has no pitch of its own. By up to this share of its height it grows into the room
/// above it, so that accents are not cut off, or shrinks when it starts too low.
constexpr double kSingleLinePlay = 0.25;
/// A line gives up at most this share of its pitch to end above a floor. Its text moves up by as
/// much, and is not cut.
constexpr double kMostPitchGivenUp = 0.25;
constexpr double kMaxPitchTwips = 31680;
/// Far below any page, and far from overflowing.
constexpr double kMaxPosition = INT32_MAX / 4.0;
/// Letters further apart than this share of their line's height belong to different words.
constexpr float kWordGapShare = 0.25F;
constexpr char16_t kNoBreakSpace = u'\u00A0';

bool IsWritten(const PageState& page, const IPageText& text, uint32_t index) {
  return &text == page.pageContent.Get() && index < page.writtenChars.size() &&
         page.writtenChars[index];
}

void MarkWritten(PageState& page, const IPageText& text, const TextLineSet& set) {
  if (&text != page.pageContent.Get()) return;
  Vector<bool>& written = page.writtenChars;
  for (const TextLine& line : set.lines) {
    for (const CharRef& taken : line.chars) {
      if (taken.charIndex >= written.size()) written.resize(size_t{taken.charIndex} + 1);
      written[taken.charIndex] = true;
    }
  }
}

/// Keeps the lines from the first with characters to the last one, or outside a table to the first
/// gap.
HRESULT CollectLines(PageState& page, IPageText& text, TextLineSet& set) {
  const uint32_t end = set.range.first + set.range.count;
  set.lines.clear();
  for (uint32_t index = set.range.first; index < end; ++index) {
    RETURN_IF_FAILED(CollectLineChars(page, text, index, set));
    if (!set.lines.back().chars.empty()) continue;
    if (set.lines.size() == 1) {
      set.lines.clear();
      set.range.first = index + 1;
    } else if (!set.inTable) {
      break;
    }
  }
  while (!set.lines.empty() && set.lines.back().chars.empty()) set.lines.pop_back();
  set.range.count = static_cast<uint32_t>(set.lines.size());
  return S_OK;
}

void MeasureBox(const RectF& itemBox, TextLineSet& set) {
  set.box = set.lines.front().box;
  for (const TextLine& line : set.lines) {
    if (!line.chars.empty()) set.box = set.box.Union(line.box);
  }
  set.itemLeft = set.wholeLine ? itemBox.left : std::max(itemBox.left, set.rangeLeft);
  set.itemRight = set.wholeLine ? itemBox.right : std::min(itemBox.right, set.rangeRight);
}

/// Whether the paragraph's first letter, in reading order, is read from right to left.
bool ReadsRightToLeft(IPageText& text, const TextLineSet& set) {
  Vector<uint32_t> chars;
  for (const TextLine& line : set.lines) {
    const size_t lineStart = chars.size();
    for (const CharRef& taken : line.chars) chars.push_back(taken.charIndex);
    std::sort(chars.begin() + static_cast<ptrdiff_t>(lineStart), chars.end());
  }
  return StartsRightToLeft(text, chars);
}

void MeasureIndents(Alignment align, TextLineSet& set) {
  const bool rightToLeft = set.rightToLeft;
  const auto startIndent = [&](const RectF& box) {
    return ToTwips(
        std::max(0.0F, rightToLeft ? set.itemRight - box.right : box.left - set.itemLeft));
  };
  const auto endIndent = [&](const RectF& box) {
    return ToTwips(
        std::max(0.0F, rightToLeft ? box.left - set.itemLeft : set.itemRight - box.right));
  };
  const Alignment fromStart = AlignmentFromStart(align, rightToLeft);
  const bool hasSecondLine = set.lines.size() > 1 && !set.lines[1].chars.empty();
  set.leftIndent = set.firstLineIndent = set.rightIndent = 0;
  if (align == Alignment::Centre) {
    set.StartIndent() = startIndent(set.box);
  } else if (fromStart != Alignment::Right) {
    set.StartIndent() = hasSecondLine ? startIndent(set.lines[1].box) : 0;
    set.firstLineIndent = startIndent(set.lines[0].box) - set.StartIndent();
  }
  if (align == Alignment::Centre || fromStart == Alignment::Right ||
      (set.inTable && set.lines.size() > 1)) {
    set.EndIndent() = endIndent(set.box);
  }
}

/// How much of what the pitch has over the line's height lies above the text.
int32_t PitchAboveText(const RectF& lineBox, int32_t spareTwips) {
  if (spareTwips <= 0 || lineBox.bottom <= 0) return 0;
  const int32_t above = Truncate((1 - std::abs(lineBox.top / lineBox.bottom)) * spareTwips);
  return std::max(0, above + Truncate(above * kExtraAdjust));
}

/// In twips: the pitch below which an exact line cuts the text of one of the set's lines.
HRESULT LeastPitch(PageState& page, IPageText& text, const TextLineSet& set, double scale,
                   int32_t& least) {
  float tallest = 0;
  for (const TextLine& line : set.lines) {
    float height = 0;
    RETURN_IF_FAILED(MeasureFaceHeight(page, text, line, height));
    tallest = std::max(tallest, height);
  }
  least = Round(std::min(tallest * scale * kTwipsPerPoint, kMaxPitchTwips));
  return S_OK;
}

/// Takes what the lines would reach below the floor from the space before them, then from their
/// pitch, which stays at least `least`.
void KeepAboveFloor(int32_t position, int32_t least, TextLineSet& set) {
  if (set.floor <= 0) return;
  const double lines = set.range.count;
  const double space = set.WrittenSpaceBefore();
  const double excess = position + space + set.linePitch * lines - set.floor;
  const int32_t fromSpace = Truncate(std::clamp(excess, 0.0, space));
  set.spaceBeforeAdjust += fromSpace;
  const double perLine = std::ceil((excess - fromSpace) / lines);
  const double spare =
      std::min(set.linePitch * kMostPitchGivenUp, static_cast<double>(set.linePitch - least));
  set.linePitch -= Truncate(std::clamp(perLine, 0.0, std::max(spare, 0.0)));
}

HRESULT MeasureHeights(PageState& page, IPageText& text, int32_t& position, TextLineSet& set) {
  RangeMeasure measure;
  HostLineInfo firstLine;
  RETURN_IF_FAILED(MeasureCharRange(page, text, set.range.first, set.range.count, measure));
  RETURN_IF_FAILED(text.GetLine(set.range.first, &firstLine));

  const double scale = std::hypot(set.toFrame.a, set.toFrame.b);
  const int32_t height = std::max(1, ToTwips(firstLine.lineBox.Height() * scale));
  const int32_t pitch = Round(std::min(measure.linePitch * scale * kTwipsPerPoint, kMaxPitchTwips));
  set.linePitch = pitch > 0 ? pitch : height;
  set.spaceBefore = page.units.TwipsFromTop(set.box.bottom) - position;
  if (set.lines.size() == 1) {
    const int32_t play = Truncate(set.linePitch * kSingleLinePlay);
    set.linePitch += std::clamp(set.spaceBefore, -play, play);
  }
  // A document's lines have an exact height, and a reader cuts what its faces draw beyond it; in a
  // cell of exact height, the reader shows nothing of a line below it. So what the pitch of a
  // cell's lines gives up, here and below, leaves that, or the pitch that the page has if that is
  // lower: the lines stand as close as there. The row grows by what that takes. In the page's flow
  // the lines keep giving up their pitch, so that the page holds what its flow writes.
  int32_t least = 0;
  if (page.job.outputKind == OutputKind::Docx && set.inTable) {
    RETURN_IF_FAILED(LeastPitch(page, text, set, scale, least));
    least = std::min(least, pitch > 0 ? pitch : height);
  }
  set.linePitch = std::max(set.linePitch, least);
  set.spaceBeforeAdjust = PitchAboveText(firstLine.lineBox, set.linePitch - height);
  KeepAboveFloor(position, least, set);
  const double linesHeight = static_cast<double>(set.linePitch) * set.range.count;
  position = Truncate(std::min(linesHeight + position + set.WrittenSpaceBefore(), kMaxPosition));
  return S_OK;
}

/// From the centre of `box` to its border, along `direction`, as a multiple of that.
float ReachToBorder(const RectF& box, PointF direction) {
  return std::min(box.Width() / 2 / std::abs(direction.x),
                  box.Height() / 2 / std::abs(direction.y));
}

/// One character of a host line, with where it ends in the line's space.
struct LineChar {
  uint32_t index = 0;
  GlyphInfo glyph;
  float right = 0;
  bool isBlank = false;
  bool standsAlone = false;
};

/// Characters that go to a cell together, and their extent in the line's space.
struct Word {
  std::span<const LineChar> chars;
  float left = 0;
  float right = 0;
};

/// Only words need the codes.
HRESULT ReadLineChars(IPageText& text, const HostLineInfo& hostLine, bool forWords,
                      Vector<LineChar>& chars) {
  chars.resize(hostLine.charCount);
  for (uint32_t i = 0; i < hostLine.charCount; ++i) {
    LineChar& next = chars[i];
    next.index = hostLine.firstChar + i;
    RETURN_IF_FAILED(text.GetGlyph(next.index, &next.glyph));
    // The advance takes in the gap that follows, which may reach into the next cell.
    next.right = next.glyph.x + std::max(0.0F, std::min(next.glyph.width, next.glyph.advance));
    if (!forWords) continue;
    char16_t code = 0;
    RETURN_IF_FAILED(text.GetCharCode(next.index, &code));
    next.isBlank = code == u' ' || code == u'\t' || code == kNoBreakSpace;
    // Ideographs and kana are read without spaces between words, so each is a word of its own.
    next.standsAlone = platform::IsIdeographic(code);
  }
  return S_OK;
}

/// A blank is a word of its own, and so is a character that stands apart from the one before.
Vector<Word> SplitIntoWords(std::span<const LineChar> chars, float lineHeight) {
  Vector<Word> words;
  const float widestGap = lineHeight * kWordGapShare;
  for (size_t i = 0; i < chars.size(); ++i) {
    const LineChar& next = chars[i];
    const bool continues = !words.empty() && !next.isBlank && !next.standsAlone &&
                           !chars[i - 1].isBlank && !chars[i - 1].standsAlone &&
                           next.glyph.x - chars[i - 1].right <= widestGap &&
                           chars[i - 1].glyph.x - next.right <= widestGap;
    if (!continues) {
      words.push_back({chars.subspan(i, 1), next.glyph.x, next.right});
      continue;
    }
    Word& word = words.back();
    word.chars = {word.chars.data(), word.chars.size() + 1};
    word.left = std::min(word.left, next.glyph.x);
    word.right = std::max(word.right, next.right);
  }
  return words;
}

HRESULT GetBlockPlace(IPageText& text, uint32_t index, RectF& box, Matrix& matrix) {
  ComPtr<ITextBlock> block;
  RETURN_IF_FAILED(GetHostBlock(text, index, block));
  RETURN_IF_FAILED(block->GetBox(&box));
  return block->GetMatrix(&matrix);
}

}  // namespace

HRESULT GetHostBlock(IPageText& text, uint32_t index, ComPtr<ITextBlock>& block) {
  RETURN_IF_FAILED(text.GetBlock(index, block.Put()));
  return block ? S_OK : E_FAIL;
}

HRESULT GetParagraphs(IPageText& text, uint32_t blockIndex, Vector<HostParagraphInfo>& paragraphs) {
  ComPtr<ITextBlock> block;
  uint32_t count = 0;
  RETURN_IF_FAILED(GetHostBlock(text, blockIndex, block));
  RETURN_IF_FAILED(block->GetParagraphCount(&count));
  paragraphs.resize(count);
  for (uint32_t i = 0; i < count; ++i) RETURN_IF_FAILED(block->GetParagraph(i, &paragraphs[i]));
  return S_OK;
}

HRESULT CollectLineChars(PageState& page, IPageText& text, uint32_t lineIndex, TextLineSet& set) {
  HostLineInfo hostLine;
  RETURN_IF_FAILED(text.GetLine(lineIndex, &hostLine));
  const Matrix toFrame = hostLine.matrix.Concat(set.toFrame);
  TextLine line{.lineMatrix = hostLine.matrix};

  Vector<LineChar> chars;
  RETURN_IF_FAILED(ReadLineChars(text, hostLine, !set.wholeLine, chars));
  const auto take = [&](std::span<const LineChar> word) {
    for (const LineChar& taken : word) {
      if (IsWritten(page, text, taken.index) || !page.selection.IsCharSelected(taken.index)) {
        continue;
      }
      line.left = line.chars.empty() ? taken.glyph.x : std::min(line.left, taken.glyph.x);
      line.right = line.chars.empty() ? taken.right : std::max(line.right, taken.right);
      line.chars.push_back({taken.index, taken.glyph.order});
    }
  };
  // A whole line takes every word.
  if (set.wholeLine) {
    take(chars);
  } else {
    for (const Word& word : SplitIntoWords(chars, hostLine.lineBox.Height())) {
      const float middle = toFrame.Map(PointF{(word.left + word.right) / 2, 0}).x;
      if (set.rangeLeft < middle && middle <= set.rangeRight) take(word.chars);
    }
  }
  std::ranges::sort(line.chars, {}, &CharRef::orderKey);
  line.box =
      toFrame.MapBounds({line.left, hostLine.lineBox.top, line.right, hostLine.lineBox.bottom});
  set.lines.push_back(std::move(line));
  return S_OK;
}

HRESULT BuildTextLines(PageState& page, IPageText& text, const RectF& itemBox, Alignment align,
                       int32_t& position, TextLineSet& set) {
  RETURN_IF_FAILED(CollectLines(page, text, set));
  if (set.NothingToWrite()) return S_OK;
  MeasureBox(itemBox, set);
  set.rightToLeft = page.job.outputKind == OutputKind::Docx && ReadsRightToLeft(text, set);
  MeasureIndents(align, set);
  return MeasureHeights(page, text, position, set);
}

HRESULT TakeTextLines(PageState& page, IPageText& text, const RectF& itemBox,
                      const HostParagraphInfo& paragraph, const TextLineSet& request,
                      int32_t& position, FunctionRef<HRESULT(TextLineSet&)> write) {
  const uint32_t end = request.range.first + request.range.count;
  for (uint32_t next = request.range.first; next < end;) {
    TextLineSet set = request;
    set.range = {next, end - next};
    RETURN_IF_FAILED(BuildTextLines(page, text, itemBox, paragraph.align, position, set));
    if (set.NothingToWrite()) break;
    next = set.range.first + set.range.count;

    RETURN_IF_FAILED(PreloadRangeFonts(page, text, set.range));
    MarkWritten(page, text, set);
    RETURN_IF_FAILED(write(set));
    RETURN_IF_FAILED(page.job.CheckWrites());
  }
  return S_OK;
}

HRESULT PreloadRangeFonts(PageState& page, IPageText& text, IndexRange lines) {
  for (uint32_t i = 0; i < lines.count; ++i) {
    RunStyle style;
    RETURN_IF_FAILED(GetLineRunStyle(page, text, lines.first + i, style));
  }
  return S_OK;
}

HRESULT TextItemGap(IPageText& text, uint32_t firstIndex, uint32_t secondIndex, int32_t& gap) {
  gap = 0;
  if (firstIndex == secondIndex) return S_OK;
  RectF own;
  RectF other;
  Matrix ownMatrix;
  Matrix otherMatrix;
  RETURN_IF_FAILED(GetBlockPlace(text, std::min(firstIndex, secondIndex), own, ownMatrix));
  RETURN_IF_FAILED(GetBlockPlace(text, std::max(firstIndex, secondIndex), other, otherMatrix));
  other = otherMatrix.Concat(ownMatrix.Invert()).MapBounds(other);

  const PointF step = other.Centre() - own.Centre();
  const float between = 1 - ReachToBorder(own, step) - ReachToBorder(other, step);
  gap = ToTwips(between * Distance(own.Centre(), other.Centre()));
  return S_OK;
}

HRESULT MeasureFaceHeight(PageState& page, IPageText& text, const TextLine& line, float& height) {
  height = 0;
  if (line.chars.empty()) return S_OK;
  const auto [low, high] = std::ranges::minmax(line.chars, {}, &CharRef::charIndex);
  GlyphExtent extent;
  RETURN_IF_FAILED(
      GetGlyphRangeExtent(page, text, low.charIndex, high.charIndex - low.charIndex + 1, extent));
  height = extent.faceHeight;
  return S_OK;
}

bool AnyCharRefFlagged(IPageText& text, const TextLine& line) {
  return std::ranges::any_of(
      line.chars, [&text](const CharRef& taken) { return IsCharFlagged(text, taken.charIndex); });
}

}  // namespace foliant
