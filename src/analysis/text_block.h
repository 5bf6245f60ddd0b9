#pragma once

#include "host/content.h"
#include "job/hyperlinks.h"
#include "job/selection.h"
#include "platform/com_ptr.h"

namespace foliant {

struct TableRegion;

/// The kind of a block's first item. A table block counts as text.
using BlockKind = ItemKind;

/// The z-order of placed text whose item the content walk has not met.
inline constexpr int32_t kPlacedTextZOrder = 5500000;

/// One piece of page content on the output page: text, a path, an image, or items that are rendered
/// into one picture. Page space has y upward, so `bottom` is the upper edge of a box.
struct TextBlock {
  BlockKind kind = BlockKind::Text;
  /// In page space; only a turned or scaled text block has it in its own space.
  RectF box;
  /// The content that holds the block's items or text.
  ComPtr<IContentObject> content;
  /// To page space: from the space of `content`, or for text from that of its host block.
  Matrix matrix;
  int32_t zOrder = 0;
  /// The area that text shares with the block; negative when the block lies behind the text.
  double coverage = 0;

  // Paths and pictures.

  /// The block's items among those of `content`.
  Vector<uint32_t> itemPath;
  /// The path commands that became table rulings, ascending.
  Vector<uint32_t> consumedSegments;
  /// What is visible, in the space of `content`.
  RectF clipRect;
  /// That of the enclosing forms.
  double opacity = 1;
  LinkIndex hyperlink = kNoLink;
  const SelectionTree* selectionTree = nullptr;
  bool renderAsImage = false;
  /// The path underlines or strikes text: it may serve as a ruling, but is not drawn.
  bool skip = false;
  /// A rendered picture of items that mix with what lies under them, which it cannot show: over
  /// text it would hide what the PDF lets through, so it goes under the text.
  bool mixes = false;

  // Text.

  /// The host block within the page text.
  uint32_t textIndex = 0;
  /// The visible part, always in page space.
  RectF itemBox;
  /// Of turned or scaled text: its first item in the page's content.
  Vector<uint32_t> textItemPath;
  /// What the text of `content` was extracted with, unless it is the page's own.
  Matrix textMatrix;
  bool contentIsPage = true;
  /// The page's own text, neither turned nor scaled: it can flow, and be cut into pieces.
  bool isUpright = false;
  /// How often the block has started a column of the flow.
  int32_t useCount = 0;
  /// The table that this block stands for in the flow.
  TableRegion* table = nullptr;
  /// The block stands for a table, or its text lies in one.
  bool inTable = false;
  bool flowDone = false;
  /// It overlaps other text, which keeps it out of a sheet's column grids.
  bool merged = false;
  /// It stands at the page's foot, and is written at its place instead of in the flow.
  bool atFoot = false;

  bool IsBehindText() const { return coverage < 0; }
};

/// Blocks in reading order. They stay at their addresses while the list changes.
using BlockList = Vector<Owned<TextBlock>>;

/// Negative when `a` comes first: the higher upper edge, then the smaller left edge, each with a
/// tolerance of half a point. That makes it no strict weak order, and unfit for std::sort.
int CompareBoxesReadingOrder(const RectF& a, const RectF& b);

/// Puts the block where a binary search by CompareBoxesReadingOrder finds its place. Among equal
/// blocks, that is before the first one that the search meets.
void InsertTextBlockSorted(BlockList& blocks, Owned<TextBlock> block);

/// Puts many blocks into a list one by one, each where InsertTextBlockSorted would, without moving
/// the list's whole tail each time: meanwhile the list lies in chunks of a bounded size. Since the
/// order is no strict weak order, each block must meet the same boxes as there, in the same order.
class SortedBlockInserter {
 public:
  /// Takes the blocks of `blocks`, which gets them back with the new ones from Finish.
  explicit SortedBlockInserter(BlockList& blocks);
  SortedBlockInserter(const SortedBlockInserter&) = delete;
  SortedBlockInserter& operator=(const SortedBlockInserter&) = delete;

  void Insert(Owned<TextBlock> block);
  /// Until then the list is empty.
  void Finish();

 private:
  struct Place {
    size_t chunk;
    size_t offset;
  };

  Place Locate(size_t position) const;
  void SplitChunk(size_t chunk);

  BlockList& list_;
  Vector<BlockList> chunks_;
  /// The position in the list of each chunk's first block.
  Vector<size_t> starts_;
  size_t count_ = 0;
};

}  // namespace foliant
