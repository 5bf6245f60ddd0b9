#include "analysis/tables/table_blocks.h"

#include <algorithm>

#include "analysis/tables/cell_text.h"

namespace foliant {
namespace {

/// Between a table and the text that is cut off beside it.
constexpr float kCutGap = 1;
constexpr float kLowestFlowY = 1;

/// What lies above, below, left and right of the table. Some of the four are empty.
std::array<RectF, 4> PiecesAround(const RectF& box, const RectF& table) {
  const RectF inside = box.Intersection(table);
  return {RectF{box.left, table.bottom + kCutGap, box.right, box.bottom},
          RectF{box.left, box.top, box.right, table.top - kCutGap},
          RectF{box.left, inside.top, table.left - kCutGap, inside.bottom},
          RectF{table.right + kCutGap, inside.top, box.right, inside.bottom}};
}

class BlockSplitter {
 public:
  explicit BlockSplitter(PageState& page)
      : page_(page), tables_(IndexOf(page.tableRegions)), cells_(page.cellBlocks) {}

  /// Gives the page the blocks that lie in tables.
  void Finish() { cells_.Finish(); }

  /// Takes the block if it reaches into a table.
  void Split(Owned<TextBlock>& block) {
    const TableRegion* table = FirstTableUnder(block->box);
    if (!table) return;

    Owned<TextBlock> inside = std::move(block);
    if (!table->box.Contains(inside->box)) {
      for (const RectF& box : PiecesAround(inside->box, table->box)) CutOff(*inside, box);
      inside->box = inside->box.Intersection(table->box);
      if (!BlockHasText(page_, *inside)) return;
    }
    inside->inTable = true;
    cells_.Insert(std::move(inside));
  }

  /// Pieces outside one table, which may still reach into another.
  BlockList TakePieces() { return std::exchange(pieces_, {}); }

 private:
  const TableRegion* FirstTableUnder(const RectF& box) const {
    for (const uint32_t position : tables_.Touching(box)) {
      const TableRegion& table = *page_.tableRegions[position];
      if (table.box.Overlaps(box)) return &table;
    }
    return nullptr;
  }

  void CutOff(const TextBlock& block, const RectF& box) {
    if (box.IsEmpty() || !BlockHasTextInCell(page_, block, box)) return;
    pieces_.push_back(MakeOwned<TextBlock>(block));
    pieces_.back()->box = box;
  }

  PageState& page_;
  BoxIndex tables_;
  SortedBlockInserter cells_;
  BlockList pieces_;
};

void LiftRulings(TableRegion& table) {
  for (RulingItem& ruling : table.rulings) {
    if (ruling.box.top >= kLowestFlowY) continue;
    ruling.box.top = kLowestFlowY;
    if (!ruling.vertical) ruling.box.bottom = kLowestFlowY;
  }
}

/// Leaves the cut pieces in the flow, and a block for each table.
HRESULT SplitEachBlock(PageState& page, BlockSplitter& splitter) {
  for (Owned<TextBlock>& block : page.textBlocks) {
    splitter.Split(block);
    RETURN_IF_FAILED(page.job.progress.CheckProgressCancel());
  }
  std::erase(page.textBlocks, nullptr);

  for (BlockList pieces; !(pieces = splitter.TakePieces()).empty();) {
    for (Owned<TextBlock>& piece : pieces) {
      splitter.Split(piece);
      if (piece) InsertTextBlockSorted(page.textBlocks, std::move(piece));
    }
  }
  for (const Owned<TableRegion>& table : page.tableRegions) {
    InsertTextBlockSorted(
        page.textBlocks,
        MakeOwned<TextBlock>(TextBlock{.box = table->box, .table = table.get(), .inTable = true}));
  }
  return S_OK;
}

}  // namespace

HRESULT SplitBlocksAtTables(PageState& page) {
  if (page.tableRegions.empty()) return S_OK;
  BlockSplitter splitter(page);
  const HRESULT result = SplitEachBlock(page, splitter);
  splitter.Finish();
  return result;
}

void ClampBlocksToPageBottom(PageState& page) {
  for (const Owned<TextBlock>& block : page.textBlocks) {
    if (block->box.top >= kLowestFlowY) continue;
    block->box.top = kLowestFlowY;
    if (block->table) LiftRulings(*block->table);
  }
}

}  // namespace foliant
