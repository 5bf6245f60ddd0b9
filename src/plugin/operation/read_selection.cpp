#include "plugin/operation/read_selection.h"

#include <algorithm>

#include "host/annotation.h"
#include "host/host_call.h"
#include "host/selection.h"

namespace foliant {
namespace {

/// Calls `visit` for each object of a host collection that is there.
template <typename List, typename Item, typename Visit>
HRESULT ForEachObject(List& list, HRESULT (List::*getCount)(uint32_t*),
                      HRESULT (List::*getItem)(uint32_t, Item**), const Visit& visit) {
  uint32_t count = 0;
  RETURN_IF_FAILED((list.*getCount)(&count));
  for (uint32_t index = 0; index < count; ++index) {
    ComPtr<Item> item;
    RETURN_IF_FAILED((list.*getItem)(index, item.Put()));
    if (item) RETURN_IF_FAILED(visit(*item));
  }
  return S_OK;
}

HRESULT Read(IPageRangeSelection& host, Selection& selection) {
  ComPtr<IIndexList> pages;
  RETURN_IF_FAILED(host.GetPages(pages.Put()));
  if (!pages) return S_OK;
  selection.mode = SelectionMode::PageListSelection;
  uint32_t count = 0;
  RETURN_IF_FAILED(pages->GetCount(&count));
  for (uint32_t index = 0; index < count; ++index) {
    uint32_t page = 0;
    RETURN_IF_FAILED(pages->GetItem(index, &page));
    selection.AddPageSelection(page);
  }
  return S_OK;
}

HRESULT Read(IAreaSelection& host, Selection& selection) {
  selection.mode = SelectionMode::AreaSelection;
  uint32_t page = 0;
  RectD area;
  RETURN_IF_FAILED(host.GetPageIndex(&page));
  RETURN_IF_FAILED(host.GetRect(&area));
  selection.AddPageSelection(page).rectangles.push_back(area.As<float>().Normalized());
  return S_OK;
}

HRESULT CollectTextRanges(Vector<TextRange>& ranges, ISelectedText& text) {
  uint32_t rangeCount = 0;
  RETURN_IF_FAILED(text.GetRangeCount(&rangeCount));
  for (uint32_t index = 0; index < rangeCount; ++index) {
    uint32_t first = 0;
    uint32_t count = 0;
    RETURN_IF_FAILED(text.GetRange(index, &first, &count));
    count = std::min(count, UINT32_MAX - first);
    if (count > 0) ranges.push_back({.first = first, .last = first + count - 1, .count = count});
  }
  return S_OK;
}

HRESULT Read(ITextSelection& host, Selection& selection) {
  selection.mode = SelectionMode::TextSelection;
  return ForEachObject(
      host, &ITextSelection::GetCount, &ITextSelection::GetItem, [&](ISelectedText& text) {
        uint32_t page = 0;
        RETURN_IF_FAILED(text.GetPageIndex(&page));
        return CollectTextRanges(selection.AddPageSelection(page).textRanges, text);
      });
}

HRESULT CollectPageItems(SelectionTree& nodes, ISelectedContent& parent) {
  const auto collect = [&](ISelectedContent& child) {
    SelectionNode& node = nodes.emplace_back();
    RETURN_IF_FAILED(child.GetIndex(&node.index));
    return CollectPageItems(node.children, child);
  };
  RETURN_IF_FAILED(ForEachObject(parent, &ISelectedContent::GetChildCount,
                                 &ISelectedContent::GetChild, collect));
  // The host may list the items in the order in which the user picked them.
  std::ranges::sort(nodes, {}, &SelectionNode::index);
  return S_OK;
}

HRESULT Read(IContentSelection& host, Selection& selection) {
  selection.mode = SelectionMode::ContentSelection;
  return ForEachObject(host, &IContentSelection::GetCount, &IContentSelection::GetItem,
                       [&](ISelectedContent& items) {
                         uint32_t page = 0;
                         RETURN_IF_FAILED(items.GetIndex(&page));
                         return CollectPageItems(selection.AddPageSelection(page).selectionTree,
                                                 items);
                       });
}

HRESULT Read(IAnnotSelection& host, Selection& selection) {
  ComPtr<IAnnotList> annots;
  RETURN_IF_FAILED(host.GetAnnots(annots.Put()));
  if (!annots) return S_OK;
  selection.mode = SelectionMode::AnnotationSelection;
  return ForEachObject(*annots, &IAnnotList::GetCount, &IAnnotList::GetItem, [&](IAnnot& annot) {
    uint32_t page = 0;
    uint32_t index = 0;
    RETURN_IF_FAILED(annot.GetPageIndex(&page));
    RETURN_IF_FAILED(annot.GetIndex(&index));
    selection.AddPageSelection(page).InsertSortedIndex(index);
    return S_OK;
  });
}

template <typename HostSelection>
HRESULT ReadUnlessEmpty(HostSelection& host, Selection& selection) {
  return Ask(host, &ISelection::IsEmpty) ? S_OK : Read(host, selection);
}

}  // namespace

HRESULT ReadSelection(IUnknown* object, Selection& selection) {
  selection.mode = object ? SelectionMode::Invalid : SelectionMode::WholeDocument;
  if (auto pages = QueryAs<IPageRangeSelection>(object)) return ReadUnlessEmpty(*pages, selection);
  if (auto area = QueryAs<IAreaSelection>(object)) return Read(*area, selection);
  if (auto text = QueryAs<ITextSelection>(object)) return ReadUnlessEmpty(*text, selection);
  if (auto items = QueryAs<IContentSelection>(object)) return ReadUnlessEmpty(*items, selection);
  if (auto annots = QueryAs<IAnnotSelection>(object)) return ReadUnlessEmpty(*annots, selection);
  return S_OK;
}

}  // namespace foliant
