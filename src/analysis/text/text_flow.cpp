#include "analysis/text/text_flow.h"

#include <algorithm>
#include <span>

#include "analysis/text/block_text.h"
#include "analysis/text/page_foot.h"

namespace foliant {
namespace {

constexpr double kMarginsWeight = 0.05;
constexpr double kFlowWeight = 0.2;

/// In points.
constexpr float kMaxMargin = 25;
constexpr float kMaxBottomMargin = 20;
constexpr float kMarginClearance = 1;
constexpr float kColumnSlack = 2;
/// What the margins of a page without text are measured around.
constexpr RectF kNoText{25, 25, 25, 20};

/// A block that has started a column more often than this is given up.
constexpr int32_t kMaxUses = 50;
/// No text is written into a window with a side of this many twips or fewer.
constexpr int32_t kTooSmallWindow = 60;
/// What the page's flow leaves free above the foot of its body: room for a reader's rounding, and
/// for the paragraph of one point that closes a page after a table.
constexpr int32_t kFootRoomTwips = 2 * kOnePointTwips;

int32_t Margin(float freeSpace, float limit) {
  return std::max(0, ToTwips(std::min(limit, freeSpace - kMarginClearance)));
}

bool SharesWidth(const RectF& a, const RectF& b) { return a.left < b.right && b.left < a.right; }

bool SharesHeight(const RectF& a, const RectF& b) { return a.top < b.bottom && b.top < a.bottom; }

/// True when the block ends no higher than where every column ends, and none of the blocks still
/// to come that fall into a column stands beside it: then it cannot stand beside any column.
bool LiesUnder(const Vector<LineGroup>& columns, const TextBlock& block,
               std::span<TextBlock* const> later) {
  const auto above = [&block](const LineGroup& column) {
    return block.box.bottom <= column.box.top;
  };
  const auto besideColumnText = [&](const TextBlock* next) {
    return SharesHeight(block.box, next->box) && !SharesWidth(block.box, next->box) &&
           std::ranges::any_of(columns, [next](const LineGroup& column) {
             return SharesWidth(column.box, next->box);
           });
  };
  return !columns.empty() && std::ranges::all_of(columns, above) &&
         std::ranges::none_of(later, besideColumnText);
}

/// False when the block belongs to a later set: it lies in a column, under two of them, or under
/// all of them and beside none, as a page number between two columns does. `later` are the blocks
/// that come after it.
bool JoinColumn(Vector<LineGroup>& columns, TextBlock& block, std::span<TextBlock* const> later) {
  LineGroup* own = nullptr;
  for (LineGroup& column : columns) {
    if (!SharesWidth(column.box, block.box)) continue;
    if (own || column.box.Overlaps(block.box)) return false;
    own = &column;
  }
  if (!own) {
    if (LiesUnder(columns, block, later)) return false;
    own = &columns.emplace_back(LineGroup{.box = block.box});
    ++block.useCount;
  }
  own->box = own->box.Union(block.box);
  own->blocks.push_back(&block);
  return true;
}

/// Together the columns span the page from margin to margin.
void WidenColumns(const PageState& page, std::span<LineGroup> columns) {
  const auto points = [](int32_t twips) { return static_cast<float>(twips) / kTwipsPerPoint; };
  for (size_t i = 0; i + 1 < columns.size(); ++i) {
    columns[i].box.right = std::min(columns[i].box.right + kColumnSlack, columns[i + 1].box.left);
  }
  RectF& first = columns.front().box;
  RectF& last = columns.back().box;
  first.left = std::min(first.left, points(page.pageMargins.left));
  last.right =
      std::max(last.right + kColumnSlack, points(page.units.pageWidth - page.pageMargins.right));
}

/// Leaves each column the blocks that have something in the span, and drops the empty columns.
HRESULT KeepFittingBlocks(const PageState& page, const FlowBox& span, Vector<LineGroup>& columns) {
  for (LineGroup& column : columns) {
    Vector<TextBlock*> fitting;
    int32_t bottom = span.bottom;
    RETURN_IF_FAILED(FitColumnBlocks(page, column, span.top, bottom, fitting));
    column.blocks = std::move(fitting);
  }
  std::erase_if(columns, [](const LineGroup& column) { return column.blocks.empty(); });
  return S_OK;
}

/// A table is placed from where the output really stands.
HRESULT WriteTableInFlow(FlowWriter& writer, TextBlock& block, FlowBox& window) {
  const int32_t position = window.top + window.overrun;
  FlowBox flow = window;
  flow.top = position;
  flow.overrun = 0;
  RETURN_IF_FAILED(writer.WriteTableBlock(block, flow));
  block.flowDone = true;
  window.bottom = std::max(window.top, flow.bottom);
  window.overrun = std::max(position, flow.bottom + flow.overrun) - window.bottom;
  return S_OK;
}

HRESULT WriteFlowBlock(PageState& page, FlowWriter& writer, TextBlock& block, FlowBox& window) {
  if (block.table) return WriteTableInFlow(writer, block, window);
  if (window.Width() > kTooSmallWindow && window.Height() > kTooSmallWindow) {
    return WriteBlockText(page, writer, block, window);
  }
  block.flowDone = true;
  window.bottom = window.top;
  return S_OK;
}

/// `window` comes back as the last block has left it.
HRESULT WriteColumn(PageState& page, FlowWriter& writer, const LineGroup& column, FlowBox& window) {
  const FlowBox whole = window;
  const bool stacksBlocks = page.job.outputKind == OutputKind::Docx;
  window.bottom = window.top;
  for (TextBlock* block : column.blocks) {
    if (page.selection.AllRangesConsumed()) break;
    window = stacksBlocks ? window.Rest(whole.bottom) : whole;
    RETURN_IF_FAILED(WriteFlowBlock(page, writer, *block, window));
    RETURN_IF_FAILED(page.job.CheckWrites());
    if (block->flowDone) continue;
    block->box.bottom = page.units.YAt(window.bottom);
    if (stacksBlocks) break;
  }
  return S_OK;
}

/// A document's page holds what its flow writes down to the foot of its body; a sheet has no foot.
int32_t PageFoot(const PageState& page) {
  if (page.job.outputKind != OutputKind::Docx) return 0;
  return std::max(page.pageMargins.top + kFootRoomTwips,
                  page.units.pageHeight - page.pageMargins.bottom - kFootRoomTwips);
}

/// All of a slide's text, which stands at its places.
Vector<TextBlock*> SlideText(const PageState& page) {
  Vector<TextBlock*> blocks;
  for (const Owned<TextBlock>& block : page.textBlocks) {
    if (!block->merged) blocks.push_back(block.get());
  }
  return blocks;
}

}  // namespace

HRESULT ComputePageMargins(PageState& page) {
  const BlockList& blocks = page.textBlocks;
  const Progress progress = page.job.progress.Sub(kMarginsWeight, blocks.size());
  RectF text = blocks.empty() ? kNoText : blocks.front()->box;
  for (const Owned<TextBlock>& block : blocks) text = text.Union(block->box);

  const RectF paper = page.ToPageSpace().MapBounds(page.pageBox);
  page.pageMargins = {.left = Margin(text.left - paper.left, kMaxMargin),
                      .top = Margin(paper.bottom - text.bottom, kMaxMargin),
                      .right = Margin(paper.right - text.right, kMaxMargin),
                      .bottom = Margin(text.top - paper.top, kMaxBottomMargin)};
  return progress.Advance(blocks.size());
}

HRESULT GroupIntoColumnSets(PageState& page, const Progress& progress, ColumnSetHandler handle) {
  Vector<TextBlock*> pending;
  for (const Owned<TextBlock>& block : page.textBlocks) {
    block->flowDone = false;
    block->useCount = 0;
    if (!block->merged && !block->atFoot) pending.push_back(block.get());
  }

  const size_t total = pending.size();
  const Progress step = progress.Sub(kFlowWeight, total);
  float top = page.units.YAt(page.pageMargins.top);
  while (!pending.empty()) {
    Vector<LineGroup> columns;
    auto later = pending.begin();
    while (later != pending.end() && JoinColumn(columns, **later, {later + 1, pending.end()})) {
      ++later;
    }
    std::ranges::sort(columns, {}, [](const LineGroup& column) { return column.box.left; });

    float lower = later == pending.end() ? 0 : (*later)->box.bottom;
    RETURN_IF_FAILED(handle(columns, top, lower));
    if (later == pending.end()) break;
    top = lower;
    std::erase_if(pending, [](const TextBlock* block) {
      return block->flowDone || block->useCount > kMaxUses;
    });
    RETURN_IF_FAILED(step.Advance(total - pending.size()));
  }
  return step.Advance(total);
}

HRESULT LayoutTextFlow(PageState& page, FlowWriter& writer) {
  for (TextBlock* block : page.isSlide ? SlideText(page) : FindFootBlocks(page)) {
    const HRESULT placed = writer.WriteFootBlock(*block);
    RETURN_IF_FAILED(placed);
    block->atFoot = placed == S_OK;
  }
  FlowBox span{.bottom = page.pageMargins.top, .floor = PageFoot(page)};
  const auto writeSet = [&](Vector<LineGroup>& columns, float /*top*/, float& lower) {
    span = span.Rest(page.units.TwipsFromTop(lower));
    RETURN_IF_FAILED(WriteLineGroups(page, writer, columns, span));
    lower = page.units.YAt(span.bottom);
    return S_OK;
  };
  RETURN_IF_FAILED(GroupIntoColumnSets(page, page.job.progress, writeSet));

  // Text that was given up can go into a text box, but a table has no other way out.
  for (const Owned<TextBlock>& block : page.textBlocks) {
    if (!block->table || block->flowDone) continue;
    Vector<LineGroup> columns{{block->box, {block.get()}}};
    float lower = 0;
    RETURN_IF_FAILED(writeSet(columns, 0, lower));
  }
  return S_OK;
}

HRESULT WriteLineGroups(PageState& page, FlowWriter& writer, Vector<LineGroup>& columns,
                        FlowBox& span) {
  const FlowBox whole = span;
  span.bottom = span.top;
  if (page.job.outputKind == OutputKind::Docx) {
    RETURN_IF_FAILED(KeepFittingBlocks(page, whole, columns));
  }
  if (columns.empty()) return S_OK;
  WidenColumns(page, columns);
  writer.BeginColumnSet(columns);

  int32_t position = whole.top + whole.overrun;
  for (const LineGroup& column : columns) {
    if (&column != &columns.front()) writer.NextColumn();
    FlowBox window = whole;
    window.left = ToTwips(column.box.left);
    window.right = ToTwips(column.box.right);
    RETURN_IF_FAILED(WriteColumn(page, writer, column, window));
    span.bottom = std::max(span.bottom, window.bottom);
    position = std::max(position, window.bottom + window.overrun);
  }
  span.overrun = position - span.bottom;
  return S_OK;
}

HRESULT FitColumnBlocks(const PageState& page, const LineGroup& column, int32_t top,
                        int32_t& bottom, Vector<TextBlock*>& fitting) {
  for (TextBlock* block : column.blocks) {
    const FlowBox edges = FlowBox::Over(page.units, block->box);
    if (edges.top >= bottom) break;
    if (block->table) {
      if (edges.bottom > bottom) break;
      fitting.push_back(block);
      top = std::max(top, edges.bottom);
    } else if (edges.bottom > top) {
      ParagraphsInWindow found;
      RETURN_IF_FAILED(FindBlockLinesInWindow(page, *block, std::max(top, edges.top),
                                              std::min(bottom, edges.bottom), found));
      if (found.inside.count == 0) continue;
      fitting.push_back(block);
      top = found.bottom;
    }
  }
  bottom = top;
  return S_OK;
}

bool FinishColumnBlock(TextBlock& block, LineGroup& column, float upperY) {
  if (block.flowDone) return std::erase(column.blocks, &block) > 0;
  block.box.bottom = upperY;
  return false;
}

}  // namespace foliant
