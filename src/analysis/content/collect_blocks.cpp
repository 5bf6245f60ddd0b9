/*
 * Fills the page's block lists in two passes. AnalysePageContent turns the host's text blocks into
 * blocks that flow or are placed, and marks the placed ones with kPlacedTextZOrder.
 * CollectTextBlocks then walks the content's items, adds paths and pictures, and replaces that
 * mark with the z-order at which the walk meets the text. The passes meet through
 * page.objectBlocks and the item paths stored in it, so the text pass has to come first for its
 * blocks to get their order.
 */
#include "analysis/content/collect_blocks.h"

#include "analysis/content/rendering_decision.h"
#include "analysis/page_text.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr double kTextWeight = 0.05;
constexpr double kWalkWeight = 0.25;
/// How far the matrix of text that flows may differ from a pure shift.
constexpr double kUprightTolerance = 0.01;

// The shift is not looked at. A scale of 1.005 still passes, while a turn by one degree does not,
// as its sine is about 0.017.
bool IsUpright(const Matrix& m) {
  return std::abs(m.a - 1) <= kUprightTolerance && std::abs(m.b) <= kUprightTolerance &&
         std::abs(m.c) <= kUprightTolerance && std::abs(m.d - 1) <= kUprightTolerance;
}

// Maps a horizontal stretch of 100 units. Text turned by 180 degrees ends left of its start and
// fails; any slope fails too, since the two heights must be exactly equal.
bool RunsLeftToRight(const Matrix& matrix) {
  const PointF start = matrix.Map(PointF{0, 0});
  const PointF end = matrix.Map(PointF{100, 0});
  return start.y == end.y && start.x <= end.x;
}

/// Where the blocks of one text go while they are added.
struct TextBlockLists {
  explicit TextBlockLists(PageState& page) : flow(page.textBlocks), placed(page.objectBlocks) {}

  void Finish() {
    flow.Finish();
    placed.Finish();
  }

  SortedBlockInserter flow;
  SortedBlockInserter placed;
};

/// Adds a block made after `model`, whose matrix leads from the text's space to page space.
HRESULT AddTextBlock(PageState& page, IPageText& text, uint32_t index, const TextBlock& model,
                     TextBlockLists& lists) {
  ComPtr<ITextBlock> hostBlock;
  RETURN_IF_FAILED(text.GetBlock(index, hostBlock.Put()));
  // A missing or blank block is passed over without an error, so textIndex can have gaps.
  if (!hostBlock) return S_OK;
  bool blank = true;
  RETURN_IF_FAILED(IsBlankTextItem(page, text, *hostBlock, blank));
  if (blank) return S_OK;

  RectF ownBox;
  Matrix ownMatrix;
  RETURN_IF_FAILED(hostBlock->GetBox(&ownBox));
  RETURN_IF_FAILED(hostBlock->GetMatrix(&ownMatrix));
  // The copy brings the content and text matrix along; what differs for this block is set below.
  Owned<TextBlock> block = MakeOwned<TextBlock>(model);
  block->textIndex = index;
  block->matrix = ownMatrix.Concat(model.matrix);
  // Cut to the page, so a block wholly outside it comes out empty and is dropped.
  block->itemBox =
      block->matrix.MapBounds(ownBox).Intersection(page.ToPageSpace().MapBounds(page.pageBox));
  if (block->itemBox.IsEmpty()) return S_OK;

  // An annotation's text has contentIsPage false and is therefore placed even when it is upright.
  block->isUpright = model.contentIsPage && IsUpright(block->matrix);
  if (block->isUpright) {
    block->box = block->itemBox;
    lists.flow.Insert(std::move(block));
    return S_OK;
  }
  ItemPath path;
  RETURN_IF_FAILED(page.job.contentServices->GetBlockItemPath(&text, hostBlock.Get(), &path));
  block->textItemPath.assign(path.begin(), path.end());
  // A placed block keeps its box in its own space, with `matrix` leading to the page, whereas the
  // box of a flowing block is already in page space.
  block->box = ownBox.Normalized();
  // The mark by which UnmetText later finds this block; textItemPath is the key it is matched by.
  block->zOrder = kPlacedTextZOrder;
  lists.placed.Insert(std::move(block));
  return S_OK;
}

HRESULT AddEachTextBlock(PageState& page, IPageText& text, const TextBlock& model,
                         const Progress& parent, TextBlockLists& lists) {
  uint32_t count = 0;
  RETURN_IF_FAILED(text.GetBlockCount(&count));
  const Progress progress = parent.Sub(kTextWeight, count);
  for (uint32_t index = 0; index < count; ++index) {
    RETURN_IF_FAILED(AddTextBlock(page, text, index, model, lists));
    RETURN_IF_FAILED(progress.Advance(index + 1));
  }
  return S_OK;
}

HRESULT AddTextBlocks(PageState& page, IPageText& text, const TextBlock& model,
                      const Progress& parent) {
  TextBlockLists lists(page);
  const HRESULT result = AddEachTextBlock(page, text, model, parent, lists);
  // Runs after a failure as well, since the inserters have to hand the blocks back to the page
  // before the result is returned.
  lists.Finish();
  return result;
}

class BlockCollector final : public ContentSink {
 public:
  BlockCollector(PageState& page, const ContentLevel& top)
      : page_(page), unmetText_(UnmetText(page, top)), placed_(page.objectBlocks) {}

  /// Gives the page its placed blocks back.
  void Finish() { placed_.Finish(); }

  HRESULT OnPath(const ContentLevel& level, const WalkedItem& path, bool listed) override {
    // A listed path still gets its block, only with `skip` set.
    Place(level, {ItemKind::Path, {&path.index, 1}, path.box, path.zOrder}).skip = listed;
    return S_OK;
  }

  HRESULT OnPicture(const ContentLevel& level, const WalkedPicture& picture) override {
    TextBlock& block = Place(level, picture);
    // Whatever is not a plain image, such as a shading or a group of paths, has to be drawn into a
    // picture. Only for those is the backdrop asked about.
    block.renderAsImage = picture.kind != ItemKind::Image;
    block.mixes = block.renderAsImage && MixesWithBackdrop(level, picture);
    return S_OK;
  }

  // Never answers S_FALSE, by which a sink asks the walk to turn text into pictures, so text adds
  // no picture here. Without an index path the text can be neither matched nor recorded.
  HRESULT OnText(const ContentLevel& level, const WalkedItem& text) override {
    if (!level.indexPath) return S_OK;
    GiveZOrder(*level.indexPath, text);

    ComPtr<ITextObject> object;
    RETURN_IF_FAILED(text.item.GetTextObject(object.Put()));
    const Matrix toItem = object ? Ask(*object, &ITextObject::GetMatrix) : Matrix();
    // From the inside out: the text object's matrix, the item's, then the level's. A text without
    // an object counts as having the identity.
    if (RunsLeftToRight(
            toItem.Concat(Ask(text.item, &IContentItem::GetObjectMatrix)).Concat(level.matrix))) {
      page_.paintedText.push_back({level.matrix.MapBounds(text.box), text.zOrder});
    }
    return S_OK;
  }

 private:
  TextBlock& Place(const ContentLevel& level, const WalkedPicture& items) {
    Owned<TextBlock> owner =
        MakeOwned<TextBlock>(TextBlock{.kind = items.kind,
                                       .box = level.matrix.MapBounds(items.box),
                                       .content = level.content,
                                       .matrix = level.matrix,
                                       .zOrder = items.zOrder,
                                       .itemPath = {items.indices.begin(), items.indices.end()},
                                       .clipRect = level.clip,
                                       .opacity = level.opacity,
                                       .hyperlink = page_.curHyperlink,
                                       .selectionTree = level.selection});
    // The reference outlives the move below because the block itself stays where it is; only its
    // ownership passes on. Callers use it to set the remaining fields.
    TextBlock& block = *owner;
    placed_.Insert(std::move(owner));
    return block;
  }

  // Judges the group by its first item alone, and answers false if that cannot be read. The call
  // needs its `foliant::`, as this method's name hides the free function.
  static bool MixesWithBackdrop(const ContentLevel& level, const WalkedPicture& picture) {
    const ComPtr<IItemList> items = AskObject(*level.content, &IContentObject::GetItems);
    ComPtr<IContentItem> first;
    return items && !picture.indices.empty() &&
           Answered(items->GetItem(picture.indices.front(), first.Put())) && first &&
           foliant::MixesWithBackdrop(*first);
  }

  static Map<Vector<uint32_t>, TextBlock*> UnmetText(const PageState& page,
                                                     const ContentLevel& top) {
    Map<Vector<uint32_t>, TextBlock*> unmet;
    if (!top.indexPath) return unmet;
    for (const Owned<TextBlock>& block : page.objectBlocks) {
      if (block->zOrder == kPlacedTextZOrder) unmet.emplace(block->textItemPath, block.get());
    }
    return unmet;
  }

  void GiveZOrder(const Vector<uint32_t>& indexPath, const WalkedItem& text) {
    if (unmetText_.empty()) return;
    Vector<uint32_t> path = indexPath;
    path.push_back(text.index);
    // Within the form at item 4 of the page, text item 2 is looked up as {4, 2}. Extracting the
    // entry means a block gets its order once, and the map empties as the walk goes on.
    if (auto met = unmetText_.extract(path)) met.mapped()->zOrder = text.zOrder;
  }

  PageState& page_;
  /// Placed text by the path of its first item.
  Map<Vector<uint32_t>, TextBlock*> unmetText_;
  // Members are initialised in the order of declaration, so this must stay below unmetText_:
  // UnmetText reads page.objectBlocks, which the inserter holds from then until Finish.
  SortedBlockInserter placed_;
};

}  // namespace

HRESULT AnalysePageContent(PageState& page) {
  if (!page.content) return S_OK;
  RETURN_IF_FAILED(LoadPageText(page));
  const TextBlock model{
      .content = page.content, .matrix = page.ToPageSpace(), .textMatrix = page.hostMatrix};
  return AddTextBlocks(page, *page.pageContent, model, page.job.progress);
}

HRESULT AnalysePageContent(PageState& page, IContentObject& appearance, const Matrix& matrix) {
  ComPtr<IPageText> text;
  RETURN_IF_FAILED(GetContentText(page.job, appearance, matrix, text));
  // `matrix` has already gone into GetContentText, so the blocks start from the upright page and
  // need only the page's own matrix.
  const TextBlock model{.content = &appearance,
                        .matrix = page.units.pageMatrix,
                        .textMatrix = matrix,
                        .contentIsPage = false};
  // An empty Progress keeps annotation text out of the job's progress.
  return AddTextBlocks(page, *text, model, Progress());
}

HRESULT CollectTextBlocks(PageState& page, const ContentLevel& level, const Progress& progress) {
  BlockCollector collector(page, level);
  const HRESULT result = WalkContent(page, level, collector, progress, kWalkWeight);
  // Must run even if the walk failed or was cancelled, or the page would not get its placed blocks
  // back.
  collector.Finish();
  return result;
}

HRESULT CollectTextBlocks(PageState& page) {
  return page.content ? CollectTextBlocks(page, PageLevel(page), page.job.progress) : S_OK;
}

}  // namespace foliant
