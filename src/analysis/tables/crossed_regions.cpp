#include "analysis/tables/crossed_regions.h"

#include "analysis/box_index.h"
#include "analysis/tables/block_lines.h"
#include "host/host_call.h"

namespace foliant {
namespace {

/// A line may touch a ruling with its ends, its descenders and its ascenders.
constexpr float kEndMargin = 2;
constexpr float kLowerShare = 0.15F;
constexpr float kUpperShare = 0.30F;
/// Crossings for every hundred rulings.
constexpr int32_t kMaxCrossedPercent = 33;

RectF StrikeBand(const HostLineInfo& line, const Matrix& toPage) {
  RectF band = toPage.MapBounds(line.lineBox.Inflated(-kEndMargin, 0));
  const float height = band.Height();
  band.top += kLowerShare * height;
  band.bottom -= kUpperShare * height;
  return band;
}

bool IsLeaderDot(char16_t code) {
  return code == u'.' || code == u'\u00B7' || code == u'\u2024' || code == u'\u2026';
}

/// Whether a character of the line other than a blank lies across `x`. A dot of a leader does not
/// count, as a leader runs up to a column's edge: cut there, it loses a dot, where a word would
/// lose letters.
bool HasInkAt(IPageText& text, const HostLineInfo& line, const Matrix& toPage, float x) {
  const uint32_t end = line.firstChar + line.charCount;
  const auto codeAt = [&](uint32_t index) {
    char16_t code = 0;
    return index >= line.firstChar && index < end && Answered(text.GetCharCode(index, &code))
               ? code
               : u'\0';
  };
  for (uint32_t index = line.firstChar; index < end; ++index) {
    GlyphInfo glyph;
    if (!Answered(text.GetGlyph(index, &glyph))) return false;
    const RectF box = toPage.MapBounds({glyph.x, 0, glyph.x + glyph.width, 0});
    if (box.left < x && x < box.right) {
      const char16_t code = codeAt(index);
      const bool leads =
          IsLeaderDot(code) && (IsLeaderDot(codeAt(index - 1)) || IsLeaderDot(codeAt(index + 1)));
      return code != u'\0' && code != u' ' && code != u'\t' && !leads;
    }
  }
  return false;
}

class CrossingCounter {
 public:
  CrossingCounter(PageState& page, TableRegion& region)
      : page_(page), region_(region), rulings_(IndexOf(region.rulings, &RulingItem::box)) {}

  /// Counts what the line crosses. Only a vertical ruling makes it judge the region.
  bool Condemns(const HostLineInfo& line) {
    const Matrix toPage = line.matrix.Concat(page_.ToPageSpace());
    const RectF band = StrikeBand(line, toPage);
    for (const uint32_t position : rulings_.Touching(band)) {
      const RulingItem& ruling = region_.rulings[position];
      if (!ruling.box.Overlaps(band)) continue;
      if (!ruling.vertical) {
        ++region_.crossedCount;
        return false;
      }
      if (HasInkAt(*page_.pageContent, line, toPage, ruling.box.left)) ++region_.crossedCount;
      if (CrossedPercent() > kMaxCrossedPercent) return true;
    }
    return false;
  }

 private:
  int32_t CrossedPercent() const {
    return Round(100.0 * region_.crossedCount / static_cast<double>(region_.rulings.size()));
  }

  PageState& page_;
  TableRegion& region_;
  BoxIndex rulings_;
};

}  // namespace

void DropRegionsCrossedByText(PageState& page) {
  if (!page.pageContent || page.tableRegions.empty()) return;
  const BoxIndex blocks = IndexOf(page.textBlocks);
  std::erase_if(page.tableRegions, [&](const Owned<TableRegion>& region) {
    CrossingCounter counter(page, *region);
    for (const uint32_t position : blocks.Touching(region->box)) {
      const Vector<HostLineInfo>* lines = BlockLines(page, *page.textBlocks[position]);
      if (!lines) break;
      if (std::ranges::any_of(*lines,
                              [&](const HostLineInfo& line) { return counter.Condemns(line); })) {
        return true;
      }
    }
    return false;
  });
}

}  // namespace foliant
