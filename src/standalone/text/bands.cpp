/*
 * Parts a page's phrases into horizontal strips and joins neighbouring strips into bands that
 * share column gutters. FindStrips sorts the phrases from the top, cuts them wherever a free line
 * runs across, and measures the extents of each strip. FindBands then grows a band downward while
 * a gutter stays free, and lets a band of several columns take back lines from the bands above.
 * Strips and bands are spans into the caller's arrays, so those must stay in place and in order.
 */
#include "standalone/text/bands.h"

#include <algorithm>
#include <iterator>

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kLeastGutter = 0.5F;
constexpr float kSetApart = 1.2F;  ///< Above a caption, a note or a page number.

/// In points: the plug-in takes blocks that are any closer for overlapping.
constexpr float kLeastRuledGutter = 1.1F;

/// Takes extents from the left, and joins those that no gutter parts.
void Cover(std::vector<Extent>& extents, const Extent& next) {
  // With text up to x = 100 and a least gutter of 5, an extent that begins at 104 is joined and
  // one at 105 stands apart.
  if (extents.empty() || next.left - extents.back().right >= next.leastGutter) {
    extents.push_back(next);
  } else {
    extents.back().right = std::max(extents.back().right, next.right);
    extents.back().leastGutter = std::min(extents.back().leastGutter, next.leastGutter);
  }
}

std::vector<Extent> Unite(const std::vector<Extent>& a, const std::vector<Extent>& b) {
  std::vector<Extent> all;
  // Cover needs its input ordered by the left edge, and merging two ordered lists keeps it so. A
  // gutter survives only where both lists leave it free.
  std::ranges::merge(a, b, std::back_inserter(all), {}, &Extent::left, &Extent::left);
  std::vector<Extent> united;
  for (const Extent& extent : all) Cover(united, extent);
  return united;
}

void Measure(Strip& strip) {
  std::ranges::stable_sort(strip.phrases, {}, &Phrase::left);
  const Phrase* before = nullptr;
  for (const Phrase& phrase : strip.phrases) {
    const bool ruled = before && phrase.IsWalledFrom(*before);
    // A wall between two phrases parts them by itself, so only the floor of 1.1 points remains;
    // without one, text of size 10 needs 5 points.
    const float gutter = ruled ? 0 : kLeastGutter * phrase.size;
    Cover(strip.extents, {phrase.left, phrase.right, std::max(gutter, kLeastRuledGutter)});
    strip.size = std::min(strip.size, phrase.size);
    before = &phrase;
  }
}

float GapBetween(const Strip& above, const Strip& below) { return above.lower - below.upper; }

/// Whether a gutter of `columns` is still free in `united`.
bool KeepsGutter(const std::vector<Extent>& columns, const std::vector<Extent>& united) {
  // The first extent has no gutter on its left. A band of one column fails here, since nothing
  // begins both after its right edge and at or before its left, so it never grows downward.
  return std::any_of(united.begin() + 1, united.end(), [&](const Extent& extent) {
    return columns.front().right < extent.left && extent.left <= columns.back().left;
  });
}

void GrowDownward(Band& band, std::span<const Strip> below) {
  for (const Strip& strip : below) {
    std::vector<Extent> united = Unite(band.columns, strip.extents);
    const bool setApart = GapBetween(band.strips.back(), strip) > kSetApart * strip.size;
    const bool changesColumns = united.size() != band.columns.size();
    if (!KeepsGutter(band.columns, united)) return;
    // A lone piece of text well below, such as a page number under the gutter, would add or
    // swallow a column; at size 10 a gap above 12 points ends the band.
    if (setApart && changesColumns && strip.extents.size() == 1) return;
    band.columns = std::move(united);
    // The next strip directly follows the band's last one in the array, so a longer span takes it
    // in.
    band.strips = {band.strips.data(), band.strips.size() + 1};
  }
}

/// One column may begin above the others. Its first lines are taken from `earlier` when they are
/// closer to the band than to the text above them.
void GrowUpward(Band& band, std::vector<Band>& earlier) {
  constexpr float kCloser = 0.8F;
  std::vector<Extent> columns = band.columns;
  const Strip* top = &band.strips.front();
  // Bands of one column hold a single strip, so looking at the front strip is enough.
  for (size_t count = earlier.size(); count > 0 && earlier[count - 1].columns.size() == 1;) {
    const Strip& strip = earlier[--count].strips.front();
    const float gap = GapBetween(strip, *top);
    columns = Unite(columns, strip.extents);
    if (columns.size() != band.columns.size() || gap > kSetApart * strip.size) return;
    top = &strip;
    // A gap of 3 below the strip and 5 above it passes, as 3 < 4, and the band takes all strips
    // down from here. With 4 and 4 nothing is taken yet, and the search goes on upward.
    if (count == 0 || gap < kCloser * GapBetween(earlier[count - 1].strips.back(), strip)) {
      band = {{top, &band.strips.back() + 1}, columns};
      earlier.resize(count);
    }
  }
}

}  // namespace

std::vector<Strip> FindStrips(std::span<Phrase> phrases) {
  std::ranges::stable_sort(phrases, std::ranges::greater(), &Phrase::Upper);
  std::vector<Strip> strips;
  for (Phrase& phrase : phrases) {
    if (strips.empty() || phrase.Upper() <= strips.back().lower) {
      strips.push_back({{&phrase, 1}, {}, phrase.Upper(), phrase.Lower(), phrase.size});
    } else {
      Strip& strip = strips.back();
      // Sorting by upper edge makes a strip's phrases adjacent, and its first phrase has already
      // set `upper`.
      strip.phrases = {strip.phrases.data(), strip.phrases.size() + 1};
      strip.lower = std::min(strip.lower, phrase.Lower());
    }
  }
  // Sorting each strip from the left has to wait until all are cut, as it breaks the order from
  // the top.
  std::ranges::for_each(strips, Measure);
  return strips;
}

std::vector<Band> FindBands(std::span<const Strip> strips) {
  std::vector<Band> bands;
  while (!strips.empty()) {
    Band band{strips.first(1), strips.front().extents};
    GrowDownward(band, strips.subspan(1));
    strips = strips.subspan(band.strips.size());
    if (band.columns.size() > 1) GrowUpward(band, bands);
    bands.push_back(std::move(band));
  }
  return bands;
}

}  // namespace foliant::standalone
