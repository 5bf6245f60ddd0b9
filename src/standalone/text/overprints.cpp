#include "standalone/text/overprints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "standalone/text/characters.h"
#include "standalone/text/clusters.h"

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kDoubleOffset = 0.11F;
/// A copy nearer than this is a rounding of the same place; one farther is a shadow.
constexpr double kLeastBoldOffset = 0.004;
constexpr double kMostBoldOffset = 0.06;
constexpr float kAccentHeight = 0.8F;
constexpr float kMarkReach = 0.3F;

/// Glyphs to be removed are marked by an empty text.
void RemoveMarked(std::vector<Glyph>& glyphs) {
  std::erase_if(glyphs, [](const Glyph& glyph) { return glyph.text.empty(); });
}

bool IsDouble(const Glyph& a, const Glyph& b) {
  // Condensed letters follow each other at less than the usual offset.
  const float reach = kDoubleOffset * a.size * std::min(a.stretch, 1.0F);
  return std::abs(a.x - b.x) <= reach && std::abs(a.size - b.size) <= reach && a.text == b.text;
}

/// Copies at the same place, as of a fill and an outline, or at a shadow's distance, are not bold.
bool CopiesDrawBold(std::span<Glyph*> doubles, std::span<const InputItem> items) {
  const Glyph& first = *doubles.front();
  bool aside = false;
  for (const Glyph* copy : doubles.subspan(1)) {
    const double dx = copy->x - first.x;
    const double dy = copy->y - first.y;
    if (std::hypot(dx, dy) > kMostBoldOffset * first.size) return false;
    if (copy->item < items.size() && first.item < items.size() &&
        !PaintedAlike(items[copy->item].paint, items[first.item].paint)) {
      return false;
    }
    aside |= DrawsBold(dx, dy, first.size);
  }
  return aside;
}

/// The first painted keeps its place, so that the line it belongs to stays whole.
void KeepOne(std::span<Glyph*> doubles, std::span<const InputItem> items) {
  if (doubles.size() < 2) return;
  if (CopiesDrawBold(doubles, items)) {
    for (Glyph* glyph : doubles) glyph->bold = glyph->overprinted = true;
  }
  const auto [first, last] = std::ranges::minmax(doubles);
  first->otherItem = first->item;
  first->item = last->item;
  for (Glyph* glyph : doubles) {
    if (glyph != first) glyph->text.clear();
  }
}

std::optional<char32_t> MarkOf(const Glyph& glyph) {
  if (glyph.text.size() != 1) return std::nullopt;
  return IsCombiningMark(glyph.text[0]) ? glyph.text[0] : CombiningForm(glyph.text[0]);
}

bool Carries(const Glyph* base, const Glyph& accent) {
  if (!base || MarkOf(*base) || std::abs(base->y - accent.y) > kAccentHeight * base->size) {
    return false;
  }
  // A combining mark has no width, and its origin may be at either end of its base.
  const float reach = IsCombiningMark(accent.text[0]) ? kMarkReach * base->size : 0;
  return base->x - reach < accent.Centre() && accent.Centre() < base->Right() + reach;
}

Glyph* ChooseBase(const Glyph& accent, Glyph* before, Glyph* after) {
  if (!Carries(after, accent)) return Carries(before, accent) ? before : nullptr;
  if (!Carries(before, accent)) return after;
  // Right-to-left text is mostly painted from the left, a mark ahead of its letter.
  if (IsRightToLeft(accent.text[0])) {
    return after->x <= accent.x && accent.x < after->Right() ? after : before;
  }
  // A mark of no width may reach over both; it stands over the one that it is centred on, as a
  // vector's arrow drawn before its letter and after a parenthesis.
  const auto offCentre = [&accent](const Glyph* base) {
    return std::abs(base->Centre() - accent.Centre());
  };
  return offCentre(after) < offCentre(before) ? after : before;
}

}  // namespace

bool DrawsBold(double dx, double dy, double size) {
  const double distance = std::hypot(dx, dy);
  return distance > kLeastBoldOffset * size && distance <= kMostBoldOffset * size;
}

bool PaintedAlike(const InputPaint& a, const InputPaint& b) {
  return a.filled == b.filled && a.stroked == b.stroked &&
         (!a.filled || a.fill.rgb == b.fill.rgb) && (!a.stroked || a.stroke.rgb == b.stroke.rgb);
}

void RemoveDoubles(std::vector<Glyph>& glyphs, std::span<const InputItem> items) {
  std::vector<Glyph*> sorted;
  sorted.reserve(glyphs.size());
  for (Glyph& glyph : glyphs) sorted.push_back(&glyph);
  std::ranges::sort(sorted, {}, [](const Glyph* g) { return std::tuple(g->text[0], g->y); });

  const auto sameLetterAndLine = [](const Glyph* a, const Glyph* b) {
    return a->text[0] == b->text[0] && b->y - a->y <= kDoubleOffset * a->size;
  };
  ForEachCluster(std::span(sorted), sameLetterAndLine, [items](std::span<Glyph*> line) {
    std::ranges::sort(line, {}, &Glyph::x);
    ForEachCluster(
        line, [](const Glyph* a, const Glyph* b) { return IsDouble(*a, *b); },
        [items](std::span<Glyph*> doubles) { KeepOne(doubles, items); });
  });
  RemoveMarked(glyphs);
}

void AttachAccents(std::vector<Glyph>& glyphs, const AccentAttached& attached) {
  Glyph* before = nullptr;
  auto after = glyphs.begin();
  for (auto glyph = glyphs.begin(); glyph != glyphs.end(); ++glyph) {
    const std::optional<char32_t> mark = MarkOf(*glyph);
    if (!mark) {
      before = &*glyph;
      continue;
    }
    after = std::find_if_not(std::max(after, glyph), glyphs.end(), MarkOf);
    if (Glyph* base = ChooseBase(*glyph, before, after == glyphs.end() ? nullptr : &*after)) {
      AppendMark(base->text, *mark);
      if (glyph->item != base->item) base->otherItem = glyph->item;
      base->startsWord |= glyph->startsWord;
      if (attached) attached(*base, *glyph);
      glyph->text.clear();
    }
  }
  RemoveMarked(glyphs);
}

}  // namespace foliant::standalone
