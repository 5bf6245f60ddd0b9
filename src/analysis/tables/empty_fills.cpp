/*
 * Finds white filled boxes at pictures, asks the page's text which of them hold a line, and erases
 * the fill edges of the rest. The boxes are gathered from the rulings' source blocks into one
 * sorted list, and the flags for text run parallel to it. That list must therefore keep its order
 * until the erasing is over.
 */
#include "analysis/tables/empty_fills.h"

#include <algorithm>

#include "analysis/box_index.h"
#include "analysis/tables/block_lines.h"
#include "analysis/tables/path_rulings.h"

namespace foliant {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

bool IsWhiteFillEdge(const RulingItem& ruling) {
  // An edge that also draws a line does not count, nor does any colour but pure white.
  return ruling.source && ruling.noLine && ruling.fillSide != FillSide::None &&
         ruling.fillColour == kWhite;
}

/// Those that lie behind a picture or meet one.
Vector<const TextBlock*> WhiteBoxesAtPictures(const PageState& page) {
  Vector<RectF> pictures;
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    if (block->kind == BlockKind::Image) pictures.push_back(block->box);
  }
  const BoxIndex index(pictures);
  const auto meetsPicture = [&](const TextBlock& box) {
    // The box is widened a little, so that one merely abutting a picture is found too.
    return index.AnyTouching(box.box.Inflated(kThinRuling, kThinRuling),
                             [](uint32_t) { return true; });
  };
  Vector<const TextBlock*> boxes;
  for (const Owned<TableRegion>& region : page.tableRegions) {
    for (const RulingItem& ruling : region->rulings) {
      if (IsWhiteFillEdge(ruling) && meetsPicture(*ruling.source)) boxes.push_back(ruling.source);
    }
  }
  // A box comes up once for each of its edges. Sorting by address removes the repeats and allows
  // the binary search later.
  std::ranges::sort(boxes);
  boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
  return boxes;
}

/// Marks the boxes in which the middle of a line of the page's text lies. False when the host
/// could not tell the lines.
bool MarkBoxesWithText(PageState& page, const Vector<const TextBlock*>& boxes,
                       Vector<bool>& holdText) {
  const BoxIndex index = IndexOf(boxes, [](const TextBlock* box) { return box->box; });
  return VisitLinesNear(page, index, [&](const HostLineInfo& line, const Vector<uint32_t>& near) {
    const PointF middle = line.matrix.Concat(page.ToPageSpace()).MapBounds(line.lineBox).Centre();
    for (const uint32_t position : near) {
      // Boxes may overlap, so one line can mark several of them.
      if (boxes[position]->box.Contains(middle)) holdText[position] = true;
    }
  });
}

}  // namespace

void DropEdgesOfEmptyWhiteBoxes(PageState& page) {
  const Vector<const TextBlock*> boxes = WhiteBoxesAtPictures(page);
  Vector<bool> holdText(boxes.size());
  // Without the page's lines no box can be shown to be empty, so all edges stay.
  if (boxes.empty() || !page.pageContent || !MarkBoxesWithText(page, boxes, holdText)) return;

  const auto isEmptyBoxEdge = [&](const RulingItem& ruling) {
    const auto box = std::ranges::lower_bound(boxes, ruling.source);
    // The edge is tested again because the same box may also have rulings that draw lines, and
    // those must stay.
    return box != boxes.end() && *box == ruling.source && IsWhiteFillEdge(ruling) &&
           !holdText[static_cast<size_t>(box - boxes.begin())];
  };
  EraseRulings(page.tableRegions, isEmptyBoxEdge);
}

}  // namespace foliant
