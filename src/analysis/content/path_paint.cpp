#include "analysis/content/path_paint.h"

#include <algorithm>

#include "analysis/tables/table_region.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

HRESULT ReadClip(IGraphicState& state, Vector<ClipElement>& elements) {
  for (ComPtr<IClip> clip = AskObject(state, &IGraphicState::GetClip); clip;
       clip = AskObject(*clip, &IClip::GetNext)) {
    ComPtr<IItemList> items;
    RETURN_IF_FAILED(clip->GetElements(items.Put()));
    const uint32_t count = items ? Ask(*items, &IItemList::GetCount) : 0;
    for (uint32_t i = 0; i < count; ++i) {
      ComPtr<IContentItem> element;
      RETURN_IF_FAILED(items->GetItem(i, element.Put()));
      if (!element) return E_FAIL;
      ClipElement& added = elements.emplace_back();
      RETURN_IF_FAILED(ReadPath(*element, added.path));
      added.matrix = Ask(*element, &IContentItem::GetObjectMatrix);
    }
  }
  return S_OK;
}

/// Painted one right after the other, in the same place of the stacking.
bool PaintedTogether(const TextBlock& earlier, const TextBlock& later) {
  return later.zOrder == earlier.zOrder + 1 && later.content == earlier.content &&
         later.matrix == earlier.matrix && later.clipRect == earlier.clipRect &&
         later.opacity == earlier.opacity && later.hyperlink == earlier.hyperlink &&
         later.IsBehindText() == earlier.IsBehindText();
}

/// The blocks that may share a shape, in painting order.
Vector<TextBlock*> JoinablePaths(const PageState& page) {
  Vector<const TextBlock*> rulingSources;
  for (const Owned<TableRegion>& region : page.tableRegions) {
    for (const RulingItem& ruling : region->rulings) rulingSources.push_back(ruling.source);
  }
  std::ranges::sort(rulingSources);
  // Such a link belongs to the path's own box.
  const bool linksByArea = !page.linkRegions.IsEmpty();

  Vector<TextBlock*> paths;
  for (const Owned<TextBlock>& block : page.objectBlocks) {
    if (block->kind != BlockKind::Path || block->renderAsImage || block->skip ||
        block->itemPath.size() != 1 || !block->consumedSegments.empty() ||
        (linksByArea && block->hyperlink == kNoLink) ||
        std::ranges::binary_search(rulingSources, block.get())) {
      continue;
    }
    paths.push_back(block.get());
  }
  std::ranges::stable_sort(paths, {}, &TextBlock::zOrder);
  return paths;
}

/// Puts the grown blocks at their new places, and frees those that they have taken in. Both lists
/// are sorted.
void ReplaceBlocks(BlockList& blocks, const Vector<TextBlock*>& grown,
                   const Vector<TextBlock*>& absorbed) {
  BlockList kept;
  BlockList moved;
  for (Owned<TextBlock>& block : blocks) {
    if (std::ranges::binary_search(absorbed, block.get())) continue;
    (std::ranges::binary_search(grown, block.get()) ? moved : kept).push_back(std::move(block));
  }
  blocks = std::move(kept);
  SortedBlockInserter inserter(blocks);
  for (Owned<TextBlock>& block : moved) inserter.Insert(std::move(block));
  inserter.Finish();
}

}  // namespace

std::optional<PathPaint> PaintOf(const TextBlock& block) {
  ComPtr<IContentItem> item;
  PathPaint paint;
  if (!Answered(GetItemAt(*block.content, block.itemPath.front(), item)) || !item ||
      !Answered(ReadPathPaint(*item, paint))) {
    return std::nullopt;
  }
  return paint;
}

bool StrokesWithFill(uint32_t paintFlags, PathView path) {
  return (paintFlags & (paint::kFilled | paint::kStroked)) == paint::kFilled && !path.ops.empty() &&
         path.ops.size() < 3 && path.ops.back() == PathOp::LineTo;
}

HRESULT ReadPathPaint(IContentItem& item, PathPaint& paint) {
  ComPtr<IGraphicState> state;
  ComPtr<IColorState> colours;
  ComPtr<IExtGState> alphas;
  RETURN_IF_FAILED(item.GetGraphicState(state.Put()));
  RETURN_IF_FAILED(item.GetColorState(colours.Put()));
  RETURN_IF_FAILED(item.GetExtGState(alphas.Put()));
  if (!state || !colours || !alphas) return E_FAIL;

  Path path;
  RETURN_IF_FAILED(ReadPath(item, path));
  RETURN_IF_FAILED(item.GetPaintFlags(&paint.paintFlags));
  paint.strokeWithFill = StrokesWithFill(paint.paintFlags, path);
  if (paint.paintFlags & paint::kFilled) {
    paint.fillColour = ColourOf(colours.Get(), &IColorState::GetFillColor);
    paint.fillAlpha = Ask(*alphas, &IExtGState::GetFillAlpha);
  }
  if (paint.paintFlags & paint::kStroked || paint.strokeWithFill) {
    paint.strokeColour = ColourOf(colours.Get(), &IColorState::GetStrokeColor);
    paint.strokeAlpha = Ask(*alphas, &IExtGState::GetStrokeAlpha);
    paint.cap = Ask(*state, &IGraphicState::GetLineCap);
    paint.join = Ask(*state, &IGraphicState::GetLineJoin);
    paint.miterLimit = Ask(*state, &IGraphicState::GetMiterLimit);
    paint.dashes.resize(Ask(*state, &IGraphicState::GetDashCount));
    if (!paint.dashes.empty())
      RETURN_IF_FAILED(
          state->GetDashArray(static_cast<uint32_t>(paint.dashes.size()), paint.dashes.data()));
  }
  paint.matrix = Ask(*state, &IGraphicState::GetMatrix);
  paint.matrix.e = paint.matrix.f = 0;
  paint.lineWidth = Ask(*state, &IGraphicState::GetLineWidth);
  return ReadClip(*state, paint.clip);
}

HRESULT JoinAlikePathBlocks(PageState& page) {
  const Vector<TextBlock*> paths = JoinablePaths(page);
  Vector<TextBlock*> grown;
  Vector<TextBlock*> absorbed;
  TextBlock* head = nullptr;
  const TextBlock* last = nullptr;
  std::optional<PathPaint> lastPaint;
  for (TextBlock* block : paths) {
    std::optional<PathPaint> paint = PaintOf(*block);
    if (head && paint && lastPaint && PaintedTogether(*last, *block) && *paint == *lastPaint) {
      if (head->itemPath.size() == 1) grown.push_back(head);
      head->itemPath.push_back(block->itemPath.front());
      head->box = head->box.Union(block->box);
      head->coverage += block->coverage;
      absorbed.push_back(block);
    } else {
      head = block;
    }
    last = block;
    lastPaint = std::move(paint);
    RETURN_IF_FAILED(page.job.progress.CheckProgressCancel());
  }
  if (absorbed.empty()) return S_OK;
  std::ranges::sort(grown);
  std::ranges::sort(absorbed);
  ReplaceBlocks(page.objectBlocks, grown, absorbed);
  return S_OK;
}

}  // namespace foliant
