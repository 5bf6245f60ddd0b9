/*
 * Joins path blocks that look alike into shared shapes. `JoinAlikePathBlocks` sorts the placed
 * blocks by painting order and makes a piece of each, with a paint only where the block may join.
 * `JoinAlikePieces` then names a head for each piece, and the heads take over the item indices,
 * boxes and coverage of the others before `ReplaceBlocks` frees those. Blocks, pieces and heads
 * are matched by position alone, so all three must keep the same order.
 */
#include "analysis/content/path_paint.h"

#include <algorithm>
#include <numeric>

#include "analysis/box_index.h"
#include "analysis/hit_test.h"
#include "analysis/tables/table_region.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

// Stands for pieces without a paint. It equals no position, so a picture or a text in between
// always differs from a path's look and can keep it out of a shape.
constexpr uint32_t kNoLook = UINT32_MAX;

/// The colour of every pixel that an opaque path paints, when it paints them all alike. Two such
/// paths of one colour show the same whichever is painted last.
std::optional<ColorRef> SoleColour(const PaintedPiece& piece) {
  if (!piece.paint || piece.place.opacity < 1) return std::nullopt;
  const PathPaint& paint = *piece.paint;
  const bool fills = (paint.paintFlags & paint::kFilled) != 0;
  const bool strokes = (paint.paintFlags & paint::kStroked) != 0;
  if ((fills && paint.fillAlpha < 1) || (strokes && paint.strokeAlpha < 1)) return std::nullopt;
  // A stroke over a fill shows one colour only when both match: red filled and stroked red gives
  // red, red with a black outline gives nothing.
  if (fills && (paint.strokeWithFill || !strokes || paint.strokeColour == paint.fillColour))
    return paint.fillColour;
  if (strokes && !fills) return paint.strokeColour;
  return std::nullopt;
}

/// The paints and places of the paths, each known by the position of the first piece that has it.
class Looks {
 public:
  explicit Looks(std::span<const PaintedPiece> pieces) : pieces_(pieces) {}

  // The piece must have a paint. The key only narrows the search and the full comparison decides,
  // so two looks that share a key stay apart.
  uint32_t Of(uint32_t position) {
    const PaintedPiece& piece = pieces_[position];
    Vector<uint32_t>& alike = byKey_[KeyOf(piece)];
    for (const uint32_t first : alike) {
      if (*pieces_[first].paint == *piece.paint && pieces_[first].place == piece.place)
        return first;
    }
    alike.push_back(position);
    return position;
  }

 private:
  /// Equal for equal looks.
  static uint64_t KeyOf(const PaintedPiece& piece) {
    // Matrix, dashes, clip and the like are left out; paths that differ only there share a list in
    // `Of` and are told apart by the comparison.
    const PathPaint& paint = *piece.paint;
    const auto pointer = reinterpret_cast<uintptr_t>(piece.place.content);
    const uint64_t colours = (uint64_t{paint.fillColour} << 32) | paint.strokeColour;
    return ((colours * 31) + paint.paintFlags) ^ pointer ^ std::hash<double>()(paint.lineWidth);
  }

  std::span<const PaintedPiece> pieces_;
  HashMap<uint64_t, Vector<uint32_t>> byKey_;
};

/// Whether a piece painted after `since` and before `position` overlaps that one, and would come
/// to lie over it if it joined the shape that began at `since`.
bool IsPaintedOver(std::span<const PaintedPiece> pieces, const BoxIndex& index,
                   const Vector<uint32_t>& looks, const Vector<std::optional<ColorRef>>& colours,
                   uint32_t since, uint32_t position) {
  const RectF& box = pieces[position].box;
  // The index holds later pieces too, whose looks are not yet set, so the order is tested first.
  // Pieces of the same look after `since` have joined that same shape and keep their order within
  // it, so they do not count.
  return index.AnyTouching(box, [&](uint32_t other) {
    return other > since && other < position && looks[other] != looks[position] &&
           !(colours[position] && colours[other] == colours[position]) &&
           pieces[other].box.Overlaps(box);
  });
}

/// Whether the block may share a shape with others.
class JoinablePaths {
 public:
  explicit JoinablePaths(PageState& page) : page_(page) {
    for (const Owned<TableRegion>& region : page.tableRegions) {
      for (const RulingItem& ruling : region->rulings) rulingSources_.push_back(ruling.source);
    }
    std::ranges::sort(rulingSources_);
  }

  // A block must hold exactly one item index: `JoinAlikePathBlocks` passes on only the front index
  // of an absorbed block, and takes a single index in a head as the sign that it has not grown
  // yet.
  bool Admits(const TextBlock& block) const {
    // A link that the path takes from the area it lies in belongs to its own box.
    return block.kind == BlockKind::Path && !block.renderAsImage && !block.skip &&
           block.itemPath.size() == 1 && block.consumedSegments.empty() &&
           (block.hyperlink != kNoLink || !LiesInLinkRegion(page_, block.box)) &&
           !std::ranges::binary_search(rulingSources_, &block);
  }

 private:
  PageState& page_;
  Vector<const TextBlock*> rulingSources_;
};

/// The page's placed blocks in painting order, and each as a piece of the drawing.
HRESULT PiecesOf(PageState& page, Vector<TextBlock*>& blocks, Vector<PaintedPiece>& pieces) {
  for (const Owned<TextBlock>& block : page.objectBlocks) blocks.push_back(block.get());
  std::ranges::stable_sort(blocks, {}, &TextBlock::zOrder);
  const JoinablePaths joinable(page);
  for (const TextBlock* block : blocks) {
    // Blocks that may not join are added as well, without a paint, because they can still lie
    // between two alike paths.
    pieces.push_back({.box = block->box,
                      .paint = joinable.Admits(*block) ? PaintOf(*block) : std::nullopt,
                      .place = {.content = block->content.Get(),
                                .matrix = block->matrix,
                                .clip = block->clipRect,
                                .opacity = block->opacity,
                                .hyperlink = block->hyperlink,
                                .behindText = block->IsBehindText()}});
    RETURN_IF_FAILED(page.job.progress.CheckProgressCancel());
  }
  return S_OK;
}

/// Puts the grown blocks at their new places, and frees those that they have taken in. Both lists
/// are sorted.
void ReplaceBlocks(BlockList& blocks, const Vector<TextBlock*>& grown,
                   const Vector<TextBlock*>& absorbed) {
  BlockList kept;
  BlockList moved;
  for (Owned<TextBlock>& block : blocks) {
    // An absorbed block is moved to neither list, so it dies with the old list when `blocks` is
    // assigned below; pointers to it are invalid from then on.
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
  // A host failure leaves the block without a paint, so it stays apart and the page goes on.
  if (!Answered(GetItemAt(*block.content, block.itemPath.front(), item)) || !item ||
      !Answered(ReadPathPaint(*item, paint))) {
    return std::nullopt;
  }
  return paint;
}

bool StrokesWithFill(uint32_t paintFlags, PathView path) {
  // A move and a line qualify; a move and two lines do not, as they can enclose an area.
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
  // Colours and stroke settings are read only if the path uses them. The rest keep their defaults,
  // so two stroked paths with different unused fill colours still compare equal.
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
  return S_OK;
}

HRESULT JoinAlikePieces(std::span<const PaintedPiece> pieces, const Progress& progress,
                        Vector<uint32_t>& heads) {
  heads.resize(pieces.size());
  // Each piece starts as its own head, so pieces without a paint and paths that begin a shape need
  // no further change.
  std::iota(heads.begin(), heads.end(), 0);
  const BoxIndex index = IndexOf(pieces, &PaintedPiece::box);
  Looks looks(pieces);
  Vector<uint32_t> lookOf(pieces.size(), kNoLook);
  Vector<std::optional<ColorRef>> colours(pieces.size());
  std::ranges::transform(pieces, colours.begin(), SoleColour);
  // From each look to the first path of its latest shape.
  HashMap<uint32_t, uint32_t> latest;
  for (uint32_t position = 0; position < pieces.size(); ++position) {
    if (!pieces[position].paint) continue;
    lookOf[position] = looks.Of(position);
    const auto [shape, begun] = latest.try_emplace(lookOf[position], position);
    if (begun) continue;
    // Take alike paths at 0, 2 and 3 with a text at 1. If the text overlaps path 2, that path
    // begins a new shape and path 3 is tested only against what follows 2: the heads are 0, 1, 2,
    // 2. If the text overlaps neither, they are 0, 1, 0, 0.
    if (IsPaintedOver(pieces, index, lookOf, colours, shape->second, position)) {
      shape->second = position;
    } else {
      // `latest` holds only paths that began a shape, so a head is its own head and no chains
      // arise.
      heads[position] = shape->second;
    }
    RETURN_IF_FAILED(progress.CheckProgressCancel());
  }
  return S_OK;
}

HRESULT JoinAlikePathBlocks(PageState& page) {
  Vector<TextBlock*> blocks;
  Vector<PaintedPiece> pieces;
  RETURN_IF_FAILED(PiecesOf(page, blocks, pieces));
  Vector<uint32_t> heads;
  RETURN_IF_FAILED(JoinAlikePieces(pieces, page.job.progress, heads));

  Vector<TextBlock*> grown;
  Vector<TextBlock*> absorbed;
  for (uint32_t position = 0; position < blocks.size(); ++position) {
    if (heads[position] == position) continue;
    TextBlock& head = *blocks[heads[position]];
    const TextBlock& block = *blocks[position];
    // Each head is listed once, at its first gain, while it still has its own index alone.
    if (head.itemPath.size() == 1) grown.push_back(&head);
    head.itemPath.push_back(block.itemPath.front());
    head.box = head.box.Union(block.box);
    head.coverage += block.coverage;
    absorbed.push_back(blocks[position]);
  }
  if (absorbed.empty()) return S_OK;
  std::ranges::sort(grown);
  std::ranges::sort(absorbed);
  ReplaceBlocks(page.objectBlocks, grown, absorbed);
  return S_OK;
}

}  // namespace foliant
