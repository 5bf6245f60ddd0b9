#include "standalone/text/columns.h"

#include <algorithm>

#include "standalone/text/bands.h"

namespace foliant::standalone {
namespace {

constexpr int kDeepestNesting = 12;
constexpr size_t kLeastTableColumns = 3;
constexpr ptrdiff_t kRowsWithWideGutter = 2;
constexpr ptrdiff_t kRowsWithNarrowGutters = 4;
constexpr ptrdiff_t kRowsWithOneNarrowGutter = 6;
constexpr ptrdiff_t kLeastProseLines = 3;

// In ems.
constexpr float kLeastProseWidth = 10;
constexpr float kStaggered = 0.45F;

using Column = std::span<Phrase>;

/// Where a part of the page lies within the whole.
struct Setting {
  Room room;
  int depth = 0;
  bool inTable = false;
};

bool IsProseLine(const Phrase& phrase) { return phrase.Width() >= kLeastProseWidth * phrase.size; }

/// Long lines cover most of what the column's text covers.
bool IsProse(std::span<const Phrase> phrases) {
  float balance = 0;
  for (const Phrase& phrase : phrases) {
    balance += IsProseLine(phrase) ? phrase.Width() : -phrase.Width();
  }
  return balance > 0 && std::ranges::count_if(phrases, IsProseLine) >= kLeastProseLines;
}

bool IsRuled(const Strip& strip) {
  const auto walled = [](const Phrase& a, const Phrase& b) { return b.IsWalledFrom(a); };
  return std::ranges::adjacent_find(strip.phrases, walled) != strip.phrases.end();
}

/// Texts side by side that make no one line.
bool IsStaggered(const Strip& strip) {
  if (strip.extents.size() < 2) return false;
  const auto [low, high] = std::ranges::minmax_element(strip.phrases, {}, &Phrase::baseline);
  const float largest = std::ranges::max_element(strip.phrases, {}, &Phrase::size)->size;
  return high->baseline - low->baseline > kStaggered * strip.size ||
         !CanShareLine(strip.size, largest);
}

/// The wide spaces of a few justified lines can make narrow gutters by chance, so the narrower the
/// gutters and the fewer they are, the more rows it takes.
bool IsTable(const Band& band) {
  const auto isRow = [](const Strip& strip) { return strip.extents.size() >= kLeastTableColumns; };
  const auto isWide = [&](const Extent& a, const Extent& b) {
    return b.left - a.right >= kTabGap * band.strips.front().size;
  };
  const ptrdiff_t rows = std::ranges::count_if(band.strips, isRow);
  if (std::ranges::adjacent_find(band.columns, isWide) != band.columns.end()) {
    return rows >= kRowsWithWideGutter;
  }
  return rows >= (band.columns.size() > 2 ? kRowsWithNarrowGutters : kRowsWithOneNarrowGutter);
}

/// Reorders the band's phrases, after which its strips no longer hold their own.
std::vector<Column> SortIntoColumns(const Band& band) {
  std::span<Phrase> rest = band.Phrases();
  std::ranges::stable_sort(rest, {}, &Phrase::left);
  std::vector<Column> columns;
  for (const Extent& extent : band.columns) {
    const auto end = std::ranges::upper_bound(rest, extent.right, {}, &Phrase::left);
    columns.emplace_back(rest.begin(), end);
    rest = {end, rest.end()};
  }
  return columns;
}

/// One or more bands, to be cut into columns or, without any, to be stacked as they are.
struct Section {
  std::span<Phrase> phrases;
  std::vector<Column> columns;
  float upper = 0;
  float lower = 0;
  bool isTable = false;
};

Section Judge(const Band& band, const Setting& setting) {
  Section section{band.Phrases(), {}, band.strips.front().upper, band.strips.back().lower};
  if (band.columns.size() < 2 || setting.depth >= kDeepestNesting) return section;

  section.isTable = setting.inTable || IsTable(band);
  const bool mustPart = section.isTable || std::ranges::any_of(band.strips, IsRuled) ||
                        std::ranges::any_of(band.strips, IsStaggered);
  std::vector<Column> columns = SortIntoColumns(band);
  if (mustPart || std::ranges::count_if(columns, IsProse) >= 2) {
    section.columns = std::move(columns);
  }
  return section;
}

std::vector<Section> FindSections(std::span<Phrase> phrases, const Setting& setting) {
  const std::vector<Strip> strips = FindStrips(phrases);
  std::vector<Section> sections;
  for (const Band& band : FindBands(strips)) {
    Section next = Judge(band, setting);
    if (next.columns.empty() && !sections.empty() && sections.back().columns.empty()) {
      Section& last = sections.back();
      last.phrases = {last.phrases.data(), last.phrases.size() + next.phrases.size()};
      last.lower = next.lower;
    } else {
      sections.push_back(std::move(next));
    }
  }
  return sections;
}

void Cut(std::span<Phrase> phrases, const Setting& setting, std::vector<Stack>& stacks) {
  const std::vector<Section> sections = FindSections(phrases, setting);
  std::vector<Room> rooms(sections.size(), setting.room);
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    if (i + 1 < sections.size()) {
      PartRooms(rooms[i], section.lower, sections[i + 1].upper, rooms[i + 1]);
    }
    if (section.columns.empty()) StackLines(section.phrases, rooms[i], stacks);
    for (const Column& column : section.columns) {
      Cut(column, {rooms[i], setting.depth + 1, section.isTable && !IsProse(column)}, stacks);
    }
  }
}

}  // namespace

std::vector<Stack> CutIntoStacks(std::vector<Phrase> phrases) {
  std::vector<Stack> stacks;
  Cut(phrases, {}, stacks);
  return stacks;
}

}  // namespace foliant::standalone
