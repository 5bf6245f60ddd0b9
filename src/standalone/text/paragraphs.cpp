#include "standalone/text/paragraphs.h"

#include <algorithm>
#include <cmath>

#include "standalone/text/characters.h"

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kWidestPitch = 2.5F;
constexpr float kSamePitch = 0.07F;
constexpr float kParagraphGap = 0.15F;
constexpr float kSameSize = 0.06F;
constexpr float kSameEdge = 0.15F;
constexpr float kDeepestIndent = 5;
constexpr float kLeastWrappedWidth = 8;  ///< Shorter lines are entries of a list or a column.
constexpr float kRaggedness = 1.5F;      ///< Free room that a word could have used, and did not.

constexpr size_t kLeastJustifiedLines = 3;
constexpr size_t kLinesNearby = 10;

/// What most of a line is set in.
struct Face {
  float size = 0;
  bool bold = false;
  bool regular = false;  ///< A line may have both weights.
};

Face FaceOf(const Phrase& line) {
  const auto isBold = [](const Glyph* glyph) { return glyph->bold; };
  const auto largest = std::ranges::count_if(
      line.glyphs, [&](const Glyph* glyph) { return glyph->size > (1 - kSameSize) * line.size; });
  const bool mostlyLargest = 2 * largest >= std::ssize(line.glyphs);
  return {mostlyLargest ? line.size : line.glyphs[line.glyphs.size() / 2]->size,
          std::ranges::any_of(line.glyphs, isBold), !std::ranges::all_of(line.glyphs, isBold)};
}

bool LookAlike(const Phrase& a, const Phrase& b) {
  const Face first = FaceOf(a);
  const Face second = FaceOf(b);
  return std::abs(first.size - second.size) <= kSameSize * first.size &&
         ((first.bold && second.bold) || (first.regular && second.regular));
}

/// The number of the first glyph that follows a tab, from glyph `from` on; 0 when there is none.
size_t FindTab(const Phrase& line, size_t from = 1) {
  for (size_t i = from; i < line.glyphs.size(); ++i) {
    if (line.glyphs[i]->x - line.glyphs[i - 1]->Right() >= kTabGap * line.size) return i;
  }
  return 0;
}

/// A word such as "(a)" or "3." may also begin a line of a sentence, but not before a wide gap.
bool StartsListItem(const Phrase& line) {
  constexpr float kGapAfterLabel = 0.45F;
  const std::span<Glyph* const> word = line.FirstWord();
  if (word.size() == line.glyphs.size() || !IsListMarker(TextOf(word))) return false;
  const float gap = line.glyphs[word.size()]->x - word.back()->Right();
  return word.size() == 1 || gap >= kGapAfterLabel * line.size;
}

bool SameLeft(const Phrase& a, const Phrase& b) {
  return std::abs(a.left - b.left) <= kSameEdge * a.size;
}

bool SameRight(const Phrase& a, const Phrase& b) {
  return std::abs(a.right - b.right) <= kSameEdge * a.size;
}

/// Lines set about one axis, each begun and ended elsewhere, as centred lines are. Lines of
/// different widths that end together are set flush right, such as the numbers of a column.
bool SameCentre(const Phrase& a, const Phrase& b) {
  return std::abs((a.left + a.right) - (b.left + b.right)) <= a.size && !SameLeft(a, b) &&
         !SameRight(a, b);
}

/// Whether more of the line's letters are read from right to left than from left to right, as its
/// reading order has it.
bool ReadsLeftward(const Phrase& line) {
  ptrdiff_t balance = 0;
  for (const Glyph* glyph : line.glyphs) {
    const char32_t code = glyph->text.front();
    if (IsRightToLeft(code)) {
      ++balance;
    } else if (IsLetter(code) || IsIdeographic(code)) {
      --balance;
    }
  }
  return balance > 0;
}

bool AllShare(std::span<const Phrase> lines, bool (*edge)(const Phrase&, const Phrase&)) {
  return std::ranges::all_of(lines, [&](const Phrase& line) { return edge(lines.front(), line); });
}

class ParagraphFinder {
 public:
  ParagraphFinder(std::span<const Phrase> lines, const Rulings& rulings)
      : lines_(lines),
        rulings_(rulings),
        left_(Paragraph{lines}.Left()),
        right_(Paragraph{lines}.Right()) {}

  /// The paragraph that begins with the line `first`.
  Paragraph From(size_t first) const {
    size_t end = first + 1;
    float right = lines_[first].right;
    float widest = lines_[first].Width();
    bool flushLeft = true;
    bool flushRight = true;
    bool centred = FindTab(lines_[first]) == 0;
    for (; end < lines_.size(); ++end) {
      const Phrase& line = lines_[end];
      flushLeft &=
          end == first + 1 ? CanIndent(lines_[first], line) : SameLeft(lines_[first + 1], line);
      flushRight &= SameRight(lines_[first], line) && !SameLeft(lines_[end - 1], line) &&
                    FindTab(lines_[first]) == 0;
      centred &= SameCentre(lines_[first], line) && !SameLeft(lines_[end - 1], line);
      right = std::max(right, line.right);
      widest = std::max(widest, line.Width());
      const bool runsOn = centred ? RunsOnCentred(end, widest) : RunsOn(end, right);
      if (!(flushLeft || flushRight || centred) || !KeepsPitch(first, end) || !runsOn) break;
    }
    return {lines_.subspan(first, end - first), AlignmentOf(first, end)};
  }

 private:
  float PitchAbove(size_t line) const { return lines_[line - 1].baseline - lines_[line].baseline; }

  /// Whether `second` begins where the lines after `first` can.
  static bool CanIndent(const Phrase& first, const Phrase& second) {
    const size_t tab = FindTab(first);
    if (tab == 0) return std::abs(first.left - second.left) <= kDeepestIndent * first.size;
    // Only what hangs under a single tab, or follows a marker, is the rest of the line.
    const bool hangs = std::abs(first.glyphs[tab]->x - second.left) <= kSameEdge * first.size;
    return FindTab(first, tab + 1) == 0 && (hangs || StartsListItem(first));
  }

  bool KeepsPitch(size_t first, size_t line) const {
    const float size = lines_[line].size;
    const float pitch = PitchAbove(line);
    if (line > first + 1) return std::abs(pitch - PitchAbove(first + 1)) <= kSamePitch * size;
    const auto isCloserAt = [&](size_t other) {
      return other > 0 && other < lines_.size() &&
             PitchAbove(other) < pitch - kParagraphGap * size &&
             LookAlike(lines_[other - 1], lines_[other]);
    };
    return pitch <= kWidestPitch * size && !isCloserAt(line + 1) && !isCloserAt(first);
  }

  /// How far the line, and those that follow it at the same indent, reach.
  float MeasureAround(size_t index) const {
    float right = lines_[index].right;
    const size_t end = std::min(index + kLinesNearby, lines_.size());
    for (size_t other = index; other < end && SameLeft(lines_[index], lines_[other]); ++other) {
      right = std::max(right, lines_[other].right);
    }
    return right;
  }

  /// Whether the line above broke only because it had reached `right`.
  bool RunsOn(size_t index, float right) const {
    const Phrase& above = lines_[index - 1];
    const Phrase& line = lines_[index];
    const bool justified =
        SameRight(above, line) || (index > 1 && SameRight(lines_[index - 2], above));
    if (!justified) right = std::max(right, MeasureAround(index));
    const std::span<Glyph* const> word = line.FirstWord();
    const bool breaksAnywhere = IsIdeographic(word.front()->text[0]);
    const float wordWidth = (breaksAnywhere ? word.front() : word.back())->Right() - line.left;
    return above.Width() >= kLeastWrappedWidth * above.size &&
           above.right + wordWidth + kRaggedness * above.size >= right && Continues(above, line);
  }

  /// Whether the centred line above broke only because its next word would have made it wider
  /// than the widest line around the axis.
  bool RunsOnCentred(size_t index, float widest) const {
    const Phrase& above = lines_[index - 1];
    const Phrase& line = lines_[index];
    const float wordWidth = line.FirstWord().back()->Right() - line.left;
    return above.Width() + wordWidth + kRaggedness * above.size >= widest && Continues(above, line);
  }

  bool Continues(const Phrase& above, const Phrase& line) const {
    return LookAlike(above, line) && FindTab(line) == 0 && !StartsListItem(line) &&
           !IsRuledOff(above, line);
  }

  bool IsRuledOff(const Phrase& above, const Phrase& line) const {
    const Glyph& glyph = *above.glyphs.front();
    return glyph.lineStyle == 0 &&
           rulings_.HasHorizontal(line.Upper(), above.Lower(), glyph.Centre());
  }

  Alignment AlignmentOf(size_t first, size_t end) const {
    const std::span<const Phrase> lines = lines_.subspan(first, end - first);
    if (lines.size() == 1) return AlignmentOfLine(first);
    if (std::ranges::all_of(lines.subspan(1),
                            [&](const Phrase& line) { return SameCentre(lines[0], line); })) {
      return Alignment::Centre;
    }
    if (!AllShare(lines.subspan(1), SameLeft)) return Alignment::Right;
    if (lines.size() >= kLeastJustifiedLines &&
        AllShare(lines.first(lines.size() - 1), SameRight)) {
      return Alignment::Justified;
    }
    if (CanIndent(lines[0], lines[1])) {
      return IsCentred(lines[0]) && IsCentred(lines[1]) ? Alignment::Centre : Alignment::Left;
    }
    return Alignment::Right;
  }

  Alignment AlignmentOfLine(size_t index) const {
    const Phrase& line = lines_[index];
    const float tolerance = kSameEdge * line.size;
    if (ReadsLeftward(line)) return AlignmentOfLeftwardLine(line, tolerance);
    if (line.left - left_ <= tolerance || FindTab(line) != 0) return Alignment::Left;
    // A long line that reaches the right edge is rather an indented one.
    const bool nearerRight =
        line.Width() < std::max(2 * (line.left - left_), kLeastWrappedWidth * line.size);
    if (right_ - line.right <= tolerance && nearerRight) return Alignment::Right;
    return IsCentred(line) ? Alignment::Centre : Alignment::Left;
  }

  /// A line that is read from right to left begins at the right, and is rather flush with that
  /// side where it reaches both.
  Alignment AlignmentOfLeftwardLine(const Phrase& line, float tolerance) const {
    if (right_ - line.right <= tolerance) return Alignment::Right;
    const bool nearerLeft =
        line.Width() < std::max(2 * (right_ - line.right), kLeastWrappedWidth * line.size);
    if (line.left - left_ <= tolerance && nearerLeft) return Alignment::Left;
    return IsCentred(line) ? Alignment::Centre : Alignment::Right;
  }

  bool IsCentred(const Phrase& line) const {
    const float indent = line.left - left_;
    return indent > line.size && std::abs(indent - (right_ - line.right)) <= line.size / 2;
  }

  std::span<const Phrase> lines_;
  const Rulings& rulings_;
  float left_;
  float right_;
};

}  // namespace

float Paragraph::Left() const { return std::ranges::min_element(lines, {}, &Phrase::left)->left; }

float Paragraph::Right() const {
  return std::ranges::max_element(lines, {}, &Phrase::right)->right;
}

std::vector<Paragraph> FindParagraphs(std::span<const Phrase> lines, const Rulings& rulings) {
  const ParagraphFinder finder(lines, rulings);
  std::vector<Paragraph> paragraphs;
  for (size_t first = 0; first < lines.size(); first += paragraphs.back().lines.size()) {
    paragraphs.push_back(finder.From(first));
  }
  return paragraphs;
}

}  // namespace foliant::standalone
