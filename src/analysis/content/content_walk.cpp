#include "analysis/content/content_walk.h"

#include <algorithm>

#include "analysis/content/image_grid.h"
#include "analysis/content/item_groups.h"
#include "analysis/content/rendering_decision.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr uint32_t kMaxFormDepth = 32;
/// An item must reach further than this into the visible box.
constexpr float kVisibleMargin = 1;

/// What a run answers for an item that is not part of it.
constexpr HRESULT kEndsRun = S_FALSE;

struct Item {
  ComPtr<IContentItem> host;
  uint32_t index = 0;
  ItemKind kind{};
  RectF box;
  /// Where the walk paints it.
  int32_t zOrder = 0;

  ItemGroup AsGroup() const { return {box.As<double>(), box, {index}, zOrder}; }
};

/// Office fills by the even-odd rule, which shows the same only while an outline keeps clear of
/// itself.
bool HasIntricateFill(IContentItem& path) {
  const uint32_t flags = Ask(path, &IContentItem::GetPaintFlags);
  return (flags & (paint::kFilled | paint::kEvenOdd)) == paint::kFilled && !IsSimplePath(path);
}

/// The walk through the items of one content object.
class LevelWalk {
 public:
  LevelWalk(PageState& page, const ContentLevel& level, ContentSink& sink, double weight)
      : page_(page), level_(level), sink_(sink), weight_(weight) {}

  HRESULT Run(const Progress& parent) {
    RETURN_IF_FAILED(OpenItems(*level_.content, items_, end_));
    if (IsFiltered()) end_ = static_cast<uint32_t>(level_.selection->size());
    progress_ = parent.Sub(weight_, end_);
    while (next_ < end_) {
      RETURN_IF_FAILED(page_.job.CheckWrites());
      const std::optional<Item> item = Peek();
      Take();
      if (item) RETURN_IF_FAILED(Visit(*item));
      RETURN_IF_FAILED(progress_.Advance(next_));
    }
    return S_OK;
  }

 private:
  bool IsFiltered() const { return level_.selection && !level_.selection->empty(); }

  /// The next selected item; nothing at the end, or when it cannot be read.
  std::optional<Item> Peek() const {
    if (next_ == end_) return std::nullopt;
    Item item{.index = IsFiltered() ? (*level_.selection)[next_].index : next_,
              .zOrder = page_.lastZOrder + 1};
    if (!Answered(items_->GetItem(item.index, item.host.Put())) || !item.host ||
        !Answered(item.host->GetType(&item.kind))) {
      return std::nullopt;
    }
    Answered(GetItemBox(*item.host, item.box));
    return item;
  }

  void Take() {
    ++next_;
    ++page_.lastZOrder;
  }

  HRESULT Visit(const Item& item) {
    RETURN_IF_FAILED(FollowLayers(item));
    const RectF core = item.box.Inflated(-kVisibleMargin, -kVisibleMargin).Normalized();
    if (hiddenDepth_ > 0 || !core.Overlaps(level_.clip)) return S_OK;

    const bool withImages = page_.job.options.includeImages;
    switch (item.kind) {
      case ItemKind::Path: return VisitPath(item);
      case ItemKind::Text: return VisitTextRun(item);
      case ItemKind::Image: return withImages ? VisitImageRun(item) : S_OK;
      case ItemKind::InlineImage:
      case ItemKind::Shading:
        return withImages ? VisitRenderedRun(item, [](const Item&) { return true; }) : S_OK;
      case ItemKind::Form:
        return MustRender(item) ? Deliver(item.kind, {item.AsGroup()}) : EnterForm(item);
      default: return S_OK;
    }
  }

  HRESULT FollowLayers(const Item& item) {
    if (item.kind == ItemKind::EndMark && hiddenDepth_ > 0) --hiddenDepth_;
    if (item.kind != ItemKind::BeginMark) return S_OK;

    ComPtr<IUnknown> layer;
    RETURN_IF_FAILED(item.host->GetOptionalContent(layer.Put()));
    HostBool visible = ToHostBool(hiddenDepth_ == 0);
    if (visible && layer)
      Answered(page_.job.contentBuilder->IsContentVisible(layer.Get(), &visible));
    if (!visible) ++hiddenDepth_;
    return S_OK;
  }

  bool MustRender(const Item& item) const {
    return NeedsRendering(*item.host, level_.matrix, level_.clip) ||
           (item.kind == ItemKind::Path && HasIntricateFill(*item.host));
  }

  std::optional<Vector<uint32_t>> PathTo(const Item& item) const {
    std::optional path = level_.indexPath;
    if (path) path->push_back(item.index);
    return path;
  }

  bool IsListedItemPath(const Item& item) const {
    return !page_.listedItemPaths.empty() && level_.indexPath &&
           page_.listedItemPaths.contains(*PathTo(item));
  }

  static WalkedItem Walked(const Item& item) {
    return {*item.host, item.index, item.box, item.zOrder};
  }

  /// Offers the visible items of the kinds that come next to `admit`, until that answers kEndsRun.
  HRESULT ExtendRun(std::initializer_list<ItemKind> kinds,
                    FunctionRef<HRESULT(const Item&)> admit) {
    for (std::optional item = Peek(); item && std::ranges::find(kinds, item->kind) != kinds.end();
         item = Peek()) {
      const HRESULT answer = item->box.Overlaps(level_.clip) ? admit(*item) : S_OK;
      if (answer != S_OK) return answer;
      Take();
      RETURN_IF_FAILED(progress_.Advance(next_));
    }
    return S_OK;
  }

  HRESULT VisitPath(const Item& first) {
    const bool listed = IsListedItemPath(first);
    if (!MustRender(first)) return sink_.OnPath(level_, Walked(first), listed);
    if (listed) return S_OK;

    return VisitRenderedRun(first, [&](const Item& path) { return MustRender(path); });
  }

  /// Gathers the items of the first one's kind that must be rendered and come next into as few
  /// pictures as crowd together. Text that stays text lies in front of the pictures, which may
  /// then go on past it; text that is rendered becomes part of them.
  HRESULT VisitRenderedRun(const Item& first, FunctionRef<bool(const Item&)> mustRender) {
    ItemGroupArray groups{first.AsGroup()};
    RETURN_IF_FAILED(ExtendRun({first.kind, ItemKind::Text}, [&](const Item& item) {
      if (item.kind == ItemKind::Text) return AdmitText(item, groups);
      if (!mustRender(item)) return kEndsRun;
      groups.push_back(item.AsGroup());
      return S_OK;
    }));
    RETURN_IF_FAILED(MergeCrowdedGroups(groups, progress_));
    return Deliver(first.kind, groups);
  }

  /// Gives the text to the sink, and to the pictures if the sink asks for that.
  HRESULT AdmitText(const Item& text, ItemGroupArray& groups) {
    const HRESULT result = sink_.OnText(level_, Walked(text));
    if (result == S_FALSE) groups.push_back(text.AsGroup());
    return Failed(result) ? result : S_OK;
  }

  HRESULT VisitTextRun(const Item& first) {
    ItemGroupArray groups;
    const auto admit = [&](const Item& text) { return AdmitText(text, groups); };
    RETURN_IF_FAILED(admit(first));
    RETURN_IF_FAILED(ExtendRun({ItemKind::Text}, admit));
    RETURN_IF_FAILED(MergeCrowdedGroups(groups, progress_));
    return Deliver(ItemKind::Text, groups);
  }

  HRESULT VisitImageRun(const Item& first) {
    IDocument& document = *page_.job.sourceDocument;
    std::optional<ImageGrid> grid;
    RETURN_IF_FAILED(ImageGrid::Read(document, *first.host, grid));
    if (!grid) return S_OK;
    // Such as the stencils that a bitmap font paints its glyphs with.
    const auto isRendered = [&](const Item& image) {
      return !ImageStaysAsItIs(*image.host, level_.matrix, level_.clip);
    };
    if (isRendered(first)) return VisitRenderedRun(first, isRendered);

    ItemGroupArray groups{{grid->Extent(), first.box, {first.index}, first.zOrder}};
    RETURN_IF_FAILED(ExtendRun({ItemKind::Image}, [&](const Item& image) {
      std::optional<ImageGrid> piece;
      RETURN_IF_FAILED(ImageGrid::Read(document, *image.host, piece));
      const std::optional<RectD> place = piece ? grid->Locate(*piece) : std::nullopt;
      if (!place) return kEndsRun;
      groups.push_back({*place, image.box, {image.index}, image.zOrder});
      return S_OK;
    }));
    RETURN_IF_FAILED(MergeAlignedGroups(groups, progress_));
    return Deliver(ItemKind::Image, groups);
  }

  HRESULT Deliver(ItemKind kind, const ItemGroupArray& groups) {
    for (const ItemGroup& group : groups) {
      RETURN_IF_FAILED(
          sink_.OnPicture(level_, {kind, group.itemIndices, group.visibleBox, group.zOrder}));
      RETURN_IF_FAILED(progress_.CheckProgressCancel());
    }
    return S_OK;
  }

  HRESULT EnterForm(const Item& item) {
    FormContent form;
    RETURN_IF_FAILED(OpenFormItem(*level_.content, *item.host, form));
    if (!form.content) return S_OK;

    const ComPtr<IExtGState> state = AskObject(*item.host, &IContentItem::GetExtGState);
    const double alpha = state ? Ask(*state, &IExtGState::GetFillAlpha, 1.0) : 1.0;
    const ContentLevel inner{
        .content = form.content,
        .matrix = form.matrix.Concat(level_.matrix),
        .clip = form.matrix.Invert().MapBounds(item.box.Intersection(level_.clip)),
        .opacity = std::clamp(alpha * level_.opacity, 0.0, 1.0),
        .selection = IsFiltered() ? &(*level_.selection)[next_ - 1].children : nullptr,
        .indexPath = PathTo(item),
        .depth = level_.depth + 1};
    return WalkContent(page_, inner, sink_, progress_, weight_);
  }

  PageState& page_;
  const ContentLevel& level_;
  ContentSink& sink_;
  const double weight_;

  ComPtr<IItemList> items_;
  Progress progress_;
  /// Among the selected items.
  uint32_t next_ = 0;
  uint32_t end_ = 0;
  /// How many marked sections deep the walk is within a hidden layer.
  uint32_t hiddenDepth_ = 0;
};

}  // namespace

ContentLevel PageLevel(const Page& page) {
  const Matrix own = Ask(*page.content, &IContentObject::GetMatrix);
  return {.content = page.content,
          .matrix = own.Concat(page.ToPageSpace()),
          .clip = own.Invert().MapBounds(page.pageBox),
          .selection = page.selection.Items(),
          .indexPath = Vector<uint32_t>()};
}

HRESULT WalkContent(PageState& page, const ContentLevel& level, ContentSink& sink,
                    const Progress& progress, double weight) {
  if (level.depth > kMaxFormDepth) return S_OK;
  return LevelWalk(page, level, sink, weight).Run(progress);
}

}  // namespace foliant
