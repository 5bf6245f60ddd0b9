#include "standalone/text/words.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "standalone/text/characters.h"
#include "standalone/text/clusters.h"

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kWordGap = 0.14F;
constexpr float kIdeographGap = 0.5F;
constexpr float kLeastBlank = 0.03F;
constexpr float kEvenGaps = 0.05F;
constexpr float kMostTightening = -0.08F;

/// Fewer gaps between letters say nothing about their spacing.
constexpr size_t kLeastGaps = 3;

struct Gap {
  Glyph* next = nullptr;
  float width = 0;              ///< In ems.
  bool betweenLetters = false;  ///< And holds no blank.
  bool betweenIdeographs = false;
};

std::vector<Gap> MeasureGaps(std::span<Glyph* const> glyphs) {
  std::vector<Gap> gaps;
  gaps.reserve(glyphs.size());
  const Glyph* last = glyphs.front();
  for (Glyph* next : glyphs.subspan(1)) {
    const float em = std::max(last->size, next->size) * std::min(next->stretch, 1.0F);
    const char32_t before = last->text.back();
    const char32_t after = next->text.front();
    gaps.push_back({.next = next,
                    .width = (next->x - last->Right()) / em,
                    .betweenLetters = !next->startsWord && IsLetter(before) && IsLetter(after),
                    .betweenIdeographs = IsIdeographic(before) && IsIdeographic(after)});
    if (next->Right() >= last->Right()) last = next;
  }
  return gaps;
}

/// The lower third of the gaps between letters lies within words, even among short words.
float LetterSpacing(const std::vector<Gap>& gaps) {
  std::vector<float> widths;
  for (const Gap& gap : gaps) {
    if (gap.betweenLetters) widths.push_back(gap.width);
  }
  if (widths.size() < kLeastGaps) return 0;
  const auto third = widths.begin() + std::ssize(widths) / 3;
  std::ranges::nth_element(widths, third);
  return std::max(*third, kMostTightening);
}

bool PartsWords(const Gap& gap, float letterSpacing) {
  if (gap.next->startsWord) return gap.width > std::min(letterSpacing, 0.0F) + kLeastBlank;
  return gap.width > letterSpacing + (gap.betweenIdeographs ? kIdeographGap : kWordGap);
}

}  // namespace

void MarkWordStarts(std::span<Glyph* const> glyphs) {
  std::vector<Gap> gaps = MeasureGaps(glyphs);
  const float letterSpacing = LetterSpacing(gaps);
  const auto evenlySpaced = [](const Gap& a, const Gap& b) {
    return a.betweenLetters && b.betweenLetters && std::abs(a.width - b.width) <= kEvenGaps;
  };
  ForEachCluster(std::span(gaps), evenlySpaced, [&](std::span<Gap> stretch) {
    // One word may be spaced out for emphasis in a line that is not.
    const bool oneWord = stretch.size() > kLeastGaps;
    for (const Gap& gap : stretch)
      gap.next->startsWord = !oneWord && PartsWords(gap, letterSpacing);
  });
  glyphs.front()->startsWord = true;
}

}  // namespace foliant::standalone
