#include "standalone/text/phrases.h"

#include <algorithm>
#include <cmath>

#include "standalone/text/characters.h"
#include "standalone/text/words.h"

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kBaselineWobble = 0.25F;
constexpr float kScriptShift = 0.6F;
constexpr float kMostKerning = 0.3F;
constexpr float kTouching = 0.1F;
constexpr float kMarkerGap = 3.5F;

constexpr float kScriptSizeRatio = 0.92F;
constexpr float kLevelPoints = 0.1F;
constexpr ptrdiff_t kOutvoted = 4;
constexpr size_t kLeastTrackedGaps = 2;
constexpr size_t kMostTrackedGaps = 4;
/// A footnote mark or an exponent; a longer text is no script.
constexpr size_t kMostScriptGlyphs = 4;

bool IsLevelWith(const Phrase& phrase, const Glyph& glyph) {
  const Glyph& last = *phrase.glyphs.back();
  const float smaller = std::min(phrase.size, glyph.size);
  const float larger = std::max(phrase.size, glyph.size);
  if (!CanShareLine(smaller, larger)) return false;
  // Measured from the last glyph too, which follows a line that is a little askew.
  if (std::abs(glyph.y - last.y) <= kBaselineWobble * smaller) return true;
  const float shift = smaller < kScriptSizeRatio * larger ? kScriptShift : kBaselineWobble;
  return std::abs(glyph.y - phrase.baseline) <= shift * larger;
}

/// The spacing of the letters that the phrase ends with, in points. It widens a space twice over.
float Tracking(const Phrase& phrase) {
  const std::vector<Glyph*>& glyphs = phrase.glyphs;
  if (glyphs.size() <= kLeastTrackedGaps) return 0;
  float least = phrase.size;
  for (size_t i = glyphs.size() - 1; i > 0 && i + kMostTrackedGaps >= glyphs.size(); --i) {
    least =
        std::min(least, IsLetter(glyphs[i]->text[0]) ? glyphs[i]->x - glyphs[i - 1]->Right() : 0);
  }
  return std::max(least, 0.0F);
}

/// Whether the next painted glyph goes on where the phrase stopped, at either end.
bool Continues(const Phrase& phrase, const Glyph& glyph, const Rulings& rulings) {
  if (!IsLevelWith(phrase, glyph)) return false;
  const Glyph& last = *phrase.glyphs.back();
  const float em = std::max(last.size, glyph.size);
  const float gap = std::max(glyph.x - phrase.right, phrase.left - glyph.Right());
  const float excess = gap - kPhraseGap * em;
  if (excess > 0 && excess > 2 * Tracking(phrase)) return false;

  const bool stepsBack = glyph.x < last.x - kMostKerning * em && gap < -kMostKerning * em;
  // A script stacked on the one before it steps back over that script alone. A glyph off the
  // baseline that steps back further starts a line above or below, as the words of a scan's text
  // in sizes of their own do where the lines are set close.
  const bool stacksScripts = std::abs(glyph.y - last.y) > kBaselineWobble * em &&
                             last.Right() - glyph.x <= static_cast<float>(kMostScriptGlyphs) * em;
  if (stepsBack && !stacksScripts) return false;

  const bool parted = gap > kTouching * em || glyph.item != last.item;
  return !parted || !rulings.HasVertical(std::min(last.Centre(), glyph.Centre()),
                                         std::max(last.Centre(), glyph.Centre()), phrase.Middle());
}

void SortFromLeft(Phrase& phrase) {
  if (!std::ranges::is_sorted(phrase.glyphs, {}, &Glyph::x)) {
    std::ranges::stable_sort(phrase.glyphs, {}, &Glyph::x);
  }
}

/// The painting order keeps apart texts that overlap, which their places alone cannot.
std::vector<Phrase> FollowPaintingOrder(std::vector<Glyph>& glyphs, const Rulings& rulings) {
  std::vector<Phrase> phrases;
  for (Glyph& glyph : glyphs) {
    if (!phrases.empty() && Continues(phrases.back(), glyph, rulings)) {
      phrases.back().Add(glyph);
    } else {
      phrases.emplace_back(glyph);
    }
  }
  for (Phrase& phrase : phrases) {
    SortFromLeft(phrase);
    phrase.wall = rulings.WallLeftOf(phrase.glyphs.front()->Centre(), phrase.Middle());
  }
  return phrases;
}

bool IsLabel(const Phrase& phrase) {
  constexpr size_t kMostGlyphs = 6;
  if (phrase.glyphs.size() > kMostGlyphs) return false;
  const std::u32string text = TextOf(phrase.glyphs);
  return IsListMarker(text) || IsCurrencySign(text);
}

bool Adjoins(const Phrase& phrase, const Phrase& next) {
  if (!CanShareLine(phrase.size, next.size)) return false;
  const float gap = (next.left - phrase.right) / std::max(phrase.size, next.size);
  if (gap < -kMostKerning) return next.glyphs.size() == 1 && next.right <= phrase.right;
  return !next.IsWalledFrom(phrase) && gap <= (IsLabel(phrase) ? kMarkerGap : kPhraseGap);
}

/// The largest glyph sets the baseline, unless nearly all others agree on another one: a large
/// bullet that sits a little high does not make its item a subscript.
void SettleBaseline(Phrase& phrase) {
  const float y = phrase.glyphs[phrase.glyphs.size() / 2]->y;
  const auto agreeing = std::ranges::count_if(
      phrase.glyphs, [&](const Glyph* glyph) { return std::abs(glyph->y - y) < kLevelPoints; });
  if (agreeing > kOutvoted * (std::ssize(phrase.glyphs) - agreeing)) phrase.baseline = y;
}

bool IsScriptOf(const Phrase& script, const Phrase& line) {
  return script.glyphs.size() <= kMostScriptGlyphs && script.size < kScriptSizeRatio * line.size &&
         CanShareLine(script.size, line.size) &&
         std::abs(script.baseline - line.baseline) <= kScriptShift * line.size &&
         std::max(script.left - line.right, line.left - script.right) <= kPhraseGap * line.size;
}

/// True when the script would cover a glyph of the line, as no script of it does.
bool Covers(const Phrase& script, const Phrase& line) {
  const float overlap = kMostKerning * script.size;
  return std::ranges::any_of(line.glyphs, [&](const Glyph* glyph) {
    return glyph->x < script.right - overlap && script.left + overlap < glyph->Right();
  });
}

/// A mark that was painted apart from its line, as footnote marks often are, has a baseline of
/// its own and would make a line, and cut the line beside it into columns. It joins the nearest
/// line that it is a script of instead. Only lines whose baseline is within the largest shift that
/// a script may have are looked at, so that a page of thousands of pieces stays quick.
void AttachScripts(std::vector<Phrase>& pieces) {
  float largest = 0;
  for (const Phrase& piece : pieces) largest = std::max(largest, piece.size);
  std::vector<Phrase*> byBaseline;
  byBaseline.reserve(pieces.size());
  for (Phrase& piece : pieces) byBaseline.push_back(&piece);
  std::ranges::sort(byBaseline, {}, &Phrase::baseline);

  const float reach = kScriptShift * largest;
  for (Phrase& script : pieces) {
    if (script.glyphs.empty() || script.glyphs.size() > kMostScriptGlyphs) continue;
    const auto first =
        std::ranges::lower_bound(byBaseline, script.baseline - reach, {}, &Phrase::baseline);
    Phrase* nearest = nullptr;
    for (auto at = first; at != byBaseline.end() && (*at)->baseline <= script.baseline + reach;
         ++at) {
      Phrase& line = **at;
      if (&line == &script || !IsScriptOf(script, line) || Covers(script, line)) continue;
      if (!nearest || std::abs(script.baseline - line.baseline) <
                          std::abs(script.baseline - nearest->baseline)) {
        nearest = &line;
      }
    }
    if (!nearest) continue;
    nearest->Append(script);
    script.glyphs.clear();
  }
  std::erase_if(pieces, [](const Phrase& piece) { return piece.glyphs.empty(); });
}

}  // namespace

std::vector<Phrase> FindPhrases(std::vector<Glyph>& glyphs, const Rulings& rulings) {
  std::vector<Phrase> pieces = FollowPaintingOrder(glyphs, rulings);
  AttachScripts(pieces);
  std::vector<Phrase> phrases;
  ForEachBaseline(pieces, [&](std::span<Phrase> row) {
    for (Phrase& piece : row) {
      if (&piece != &row.front() && Adjoins(phrases.back(), piece)) {
        phrases.back().Append(piece);
      } else {
        phrases.push_back(std::move(piece));
      }
    }
  });
  for (Phrase& phrase : phrases) {
    SortFromLeft(phrase);
    SettleBaseline(phrase);
    MarkWordStarts(phrase.glyphs);
  }
  return phrases;
}

}  // namespace foliant::standalone
