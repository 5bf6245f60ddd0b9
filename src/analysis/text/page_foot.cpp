#include "analysis/text/page_foot.h"

#include <algorithm>

namespace foliant {
namespace {

/// In points: how far above the page's lower edge a footer may reach.
constexpr float kFootStrip = 72;
/// In points: how far above it a footer may reach where a wide bottom margin sets it apart from
/// the body, as a book's page number stands.
constexpr float kFarFootStrip = 120;
/// A footer above the near strip is parted from all the text above it by at least this share of
/// its own height.
constexpr float kFarFootGapShare = 0.75F;
/// In points: no higher than four lines of an ordinary footer.
constexpr float kMostFootHeight = 48;
/// In points: what parts the foot from the text above it.
constexpr float kFootClearance = 2;

bool IsFlowText(const TextBlock& block) {
  return block.kind == BlockKind::Text && block.isUpright && block.contentIsPage && !block.table &&
         !block.inTable && !block.merged;
}

bool SharesHeight(const RectF& a, const RectF& b) { return a.top < b.bottom && b.top < a.bottom; }

}  // namespace

Vector<TextBlock*> FindFootBlocks(const PageState& page) {
  if (page.job.outputKind != OutputKind::Docx) return {};
  const RectF paper = page.ToPageSpace().MapBounds(page.pageBox);
  // Page space runs upwards: a box's `top` is its lower edge and its `bottom` its upper one.
  const float stripTop = paper.top + kFootStrip;
  const float farStripTop = paper.top + kFarFootStrip;
  Vector<TextBlock*> foot;
  Vector<TextBlock*> far;
  Vector<const TextBlock*> rest;
  for (const Owned<TextBlock>& block : page.textBlocks) {
    if (block->merged) continue;
    const RectF& box = block->box;
    const bool isFooterText = IsFlowText(*block) && box.Height() <= kMostFootHeight;
    if (isFooterText && box.bottom <= stripTop) {
      foot.push_back(block.get());
    } else if (isFooterText && box.bottom <= farStripTop) {
      far.push_back(block.get());
    } else {
      rest.push_back(block.get());
    }
  }
  // Higher up, only what stands alone on its line, clear below all the body's text, is a footer,
  // and not the body's last lines or the pieces of a form's last line.
  for (TextBlock* low : far) {
    const float gap = low->box.Height() * kFarFootGapShare;
    const bool standsClear = std::ranges::all_of(
        rest, [&](const TextBlock* other) { return other->box.top >= low->box.bottom + gap; });
    const bool standsAlone = std::ranges::none_of(page.textBlocks, [&](const auto& other) {
      return other.get() != low && !other->merged && SharesHeight(other->box, low->box);
    });
    if (standsClear && standsAlone) {
      foot.push_back(low);
    } else {
      rest.push_back(low);
    }
  }
  if (rest.empty()) return {};
  // Text beside a footer, as in a margin, does not part it from the body.
  std::erase_if(foot, [&](const TextBlock* low) {
    return std::ranges::any_of(rest, [&](const TextBlock* other) {
      const bool sharesWidth = other->box.left < low->box.right && low->box.left < other->box.right;
      return sharesWidth && other->box.top < low->box.bottom + kFootClearance;
    });
  });
  return foot;
}

}  // namespace foliant
