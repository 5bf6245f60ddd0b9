/*
 * Grows phrases glyph by glyph and hands out groups of them by baseline, keeping each phrase's
 * edges, size and baseline in step with its glyphs.
 */
#include "standalone/text/phrase.h"

#include <algorithm>

#include "standalone/text/clusters.h"

namespace foliant::standalone {
namespace {

constexpr float kMostSizeRatio = 2.3F;
/// In ems.
constexpr float kSameBaseline = 0.3F;

}  // namespace

void Phrase::Add(Glyph& glyph) {
  glyphs.push_back(&glyph);
  left = std::min(left, glyph.x);
  right = std::max(right, glyph.Right());
  // The comparison is strict, so the first of several equally large glyphs sets the baseline, and
  // a smaller script added later widens the phrase without moving it.
  if (glyph.size > size) {
    size = glyph.size;
    baseline = glyph.y;
  }
}

void Phrase::Append(const Phrase& other) {
  for (Glyph* glyph : other.glyphs) Add(*glyph);
}

std::span<Glyph* const> Phrase::FirstWord() const {
  const auto startsWord = [](const Glyph* glyph) { return glyph->startsWord; };
  // The search skips the first glyph, which may be marked as a word start itself, so the phrase
  // must hold at least one.
  return {glyphs.begin(), std::find_if(glyphs.begin() + 1, glyphs.end(), startsWord)};
}

std::u32string TextOf(std::span<Glyph* const> glyphs) {
  std::u32string text;
  for (const Glyph* glyph : glyphs) text += glyph->text;
  return text;
}

bool CanShareLine(float size, float otherSize) {
  return std::max(size, otherSize) <= kMostSizeRatio * std::min(size, otherSize);
}

void ForEachBaseline(std::span<Phrase> phrases,
                     const std::function<void(std::span<Phrase>)>& visit) {
  std::ranges::stable_sort(phrases, std::ranges::greater(), &Phrase::baseline);
  const auto sameBaseline = [](const Phrase& a, const Phrase& b) {
    // Sorted from the top, so the difference needs no absolute value.
    return a.baseline - b.baseline <= kSameBaseline * std::min(a.size, b.size);
  };
  ForEachCluster(phrases, sameBaseline, [&](std::span<Phrase> row) {
    std::ranges::stable_sort(row, {}, &Phrase::left);
    visit(row);
  });
}

}  // namespace foliant::standalone
