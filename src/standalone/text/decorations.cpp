/*
 * Matches ruling lines with the phrases they underline or strike, and marks the glyphs they cover.
 * A candidate line must first stand clear of upright rulings. Then the phrases near its height,
 * sorted by baseline, are tried from the lowest up until one accepts it by height, thickness,
 * extent and colour. That phrase's glyphs get the style bits, written through its glyph pointers
 * although the phrases are const, and the line's path is returned.
 */
#include "standalone/text/decorations.h"

#include <algorithm>
#include <cmath>

#include "host/page_text.h"

namespace foliant::standalone {
namespace {

// In ems; heights are above the baseline.
constexpr float kLowestUnderline = -0.32F;
constexpr float kHighestUnderline = 0.02F;
constexpr float kLowestStrike = 0.18F;
constexpr float kHighestStrike = 0.42F;
constexpr float kThickest = 0.13F;
constexpr float kOverhang = 0.35F;  ///< Allows for an underlined blank at the end.

// In points.
constexpr float kCornerReach = 1.5F;
constexpr float kFarthestBaseline = 16;
constexpr float kSameLine = 0.3F;

constexpr ptrdiff_t kMostPhrasesSearched = 512;

/// The single line's bit of text_style, or 0.
uint32_t StyleAt(const Ruling& line, const Phrase& phrase) {
  // For 10-point text on baseline 100, a line at 98.5 has height -0.15 and underlines, one at 103
  // has 0.3 and strikes, and one at 101 has 0.1 and does neither.
  const float height = (line.position - phrase.baseline) / phrase.size;
  if (line.source->thickness > kThickest * phrase.size) return 0;
  if (height >= kLowestUnderline && height <= kHighestUnderline) return text_style::kUnderline;
  return height >= kLowestStrike && height <= kHighestStrike ? text_style::kStrike : 0;
}

/// Empty unless the line begins and ends with glyphs of the phrase.
std::span<Glyph* const> GlyphsAlong(const Ruling& line, const Phrase& phrase) {
  // A glyph is covered when its centre lies between the line's ends; the search relies on glyphs
  // being in order along x.
  const auto first =
      std::ranges::find_if(phrase.glyphs, [&](const Glyph* g) { return g->Centre() >= line.from; });
  const auto end = std::find_if(first, phrase.glyphs.end(),
                                [&](const Glyph* g) { return g->Centre() > line.to; });
  if (first == end) return {};
  const std::span<Glyph* const> glyphs(first, end);
  // Both ends must fit: in 10-point text neither may lie more than 3.5 points from the outer edge
  // of the covered glyphs, so a long rule under a short word is refused.
  const float overhang =
      std::max(std::abs(glyphs.front()->x - line.from), std::abs(glyphs.back()->Right() - line.to));
  return overhang <= kOverhang * phrase.size ? glyphs : std::span<Glyph* const>();
}

// Probes on both sides of the line, since an upright ruling may end at it from above or below.
bool MeetsUprightRuling(const Ruling& line, const Rulings& rulings) {
  const auto meetsAt = [&](float y) {
    return rulings.HasVertical(line.from - kCornerReach, line.to + kCornerReach, y);
  };
  return meetsAt(line.position + kCornerReach) || meetsAt(line.position - kCornerReach);
}

// Keeps pointers to the phrases and a view of the items, so both must outlive it.
class Decorator {
 public:
  Decorator(const std::vector<Phrase>& phrases, std::span<const InputItem> items) : items_(items) {
    for (const Phrase& phrase : phrases) byBaseline_.push_back({&phrase});
    std::ranges::stable_sort(byBaseline_, {}, BaselineOf);
  }

  bool TakeUp(const Ruling& line) {
    const auto first =
        std::ranges::lower_bound(byBaseline_, line.position - kFarthestBaseline, {}, BaselineOf);
    const auto end =
        std::ranges::upper_bound(byBaseline_, line.position + kFarthestBaseline, {}, BaselineOf);
    // Stops at the first phrase that accepts, so a line decorates at most one.
    return std::any_of(first, first + std::min(end - first, kMostPhrasesSearched),
                       [&](Target& target) { return Decorate(target, line); });
  }

 private:
  struct Target {
    const Phrase* phrase = nullptr;
    float lastLineY = 0;  ///< Tells a double line from one that is painted twice.
  };

  static float BaselineOf(const Target& target) { return target.phrase->baseline; }

  bool Decorate(Target& target, const Ruling& line) const {
    const Phrase& phrase = *target.phrase;
    if (line.to < phrase.left || line.from > phrase.right) return false;
    const uint32_t single = StyleAt(line, phrase);
    if (single == 0) return false;
    const std::span<Glyph* const> glyphs = GlyphsAlong(line, phrase);
    // The last test before any write: a refused line leaves the glyphs as they were.
    if (glyphs.empty() || !HasColor(*glyphs.front(), line.source->color)) return false;

    const uint32_t twofold =
        single == text_style::kStrike ? text_style::kDoubleStrike : text_style::kDoubleUnderline;
    // After a line at 98.5, one at 97.5 makes a double underline, while one at 98.4 counts as the
    // same line painted again.
    const bool apart = std::abs(line.position - target.lastLineY) > kSameLine;
    for (Glyph* glyph : glyphs) {
      glyph->lineStyle |= apart && (glyph->lineStyle & single) != 0 ? twofold : single;
    }
    target.lastLineY = line.position;
    return true;
  }

  // The fill decides for text that is both filled and stroked; invisible text matches no colour.
  bool HasColor(const Glyph& glyph, ColorRef color) const {
    const InputPaint& paint = items_[glyph.item].paint;
    return paint.filled ? paint.fill.rgb == color : paint.stroked && paint.stroke.rgb == color;
  }

  std::span<const InputItem> items_;
  std::vector<Target> byBaseline_;
};

}  // namespace

std::vector<IndexPath> TakeUpDecorations(const std::vector<Phrase>& phrases, const Rulings& rulings,
                                         std::span<const InputItem> items) {
  std::vector<IndexPath> paths;
  Decorator decorator(phrases, items);
  for (const Ruling& line : rulings.Candidates()) {
    // The corner test goes first because TakeUp already changes the glyphs.
    if (!MeetsUprightRuling(line, rulings) && decorator.TakeUp(line)) {
      paths.push_back(line.source->path);
    }
  }
  return paths;
}

}  // namespace foliant::standalone
