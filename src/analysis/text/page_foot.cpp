#include "analysis/text/page_foot.h"

#include <algorithm>

namespace foliant {
namespace {

/// In points: how far above the page's lower edge a footer may reach.
constexpr float kFootStrip = 72;
/// In points: no higher than four lines of an ordinary footer.
constexpr float kMostFootHeight = 48;
/// In points: what parts the foot from the text above it.
constexpr float kFootClearance = 2;

bool IsFlowText(const TextBlock& block) {
  return block.kind == BlockKind::Text && block.isUpright && block.contentIsPage && !block.table &&
         !block.inTable && !block.merged;
}

}  // namespace

Vector<TextBlock*> FindFootBlocks(const PageState& page) {
  if (page.job.outputKind != OutputKind::Docx) return {};
  const RectF paper = page.ToPageSpace().MapBounds(page.pageBox);
  // Page space runs upwards: a box's `top` is its lower edge and its `bottom` its upper one.
  const float stripTop = paper.top + kFootStrip;
  Vector<TextBlock*> foot;
  Vector<const TextBlock*> rest;
  for (const Owned<TextBlock>& block : page.textBlocks) {
    if (block->merged) continue;
    const RectF& box = block->box;
    const bool standsLow = box.bottom <= stripTop && box.Height() <= kMostFootHeight;
    if (IsFlowText(*block) && standsLow) {
      foot.push_back(block.get());
    } else {
      rest.push_back(block.get());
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
