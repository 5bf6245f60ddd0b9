#include "job/content_filter.h"

#include <algorithm>

#include "host/content_access.h"
#include "utility/errors/guard.h"

namespace foliant {
namespace {

HRESULT OpenFormAt(IContentObject& container, uint32_t index, ComPtr<IContentObject>& content) {
  ComPtr<IContentItem> item;
  RETURN_IF_FAILED(GetItemAt(container, index, item));
  ItemKind kind{};
  RETURN_IF_FAILED(item->GetType(&kind));
  if (kind != ItemKind::Form) return E_INVALIDARG;

  FormContent form;
  RETURN_IF_FAILED(OpenFormItem(container, *item, form));
  content = form.content;
  return content ? S_OK : E_INVALIDARG;
}

}  // namespace

ContentFilter::ContentFilter(Listed listed, Exclusions exclusions)
    : listed_(listed), exclusions_(std::move(exclusions)) {}

HRESULT ContentFilter::Include(const uint32_t* path, uint32_t depth, HostBool* draw) {
  if (depth < 2) return S_FALSE;
  if (!path || !draw) return E_POINTER;
  return Guard([&] {
    const auto belowRoot = std::span(path, depth).subspan(1);
    bool excluded = IsListed(belowRoot) != (listed_ == Listed::Drawn);
    if (!excluded) RETURN_IF_FAILED(IsExcluded(belowRoot, excluded));
    *draw = ToHostBool(!excluded);
    return S_OK;
  });
}

HRESULT ContentFilter::IsExcluded(std::span<const uint32_t> path, bool& excluded) {
  if (!exclusions_.root || !(exclusions_.excludeText || exclusions_.excludeImages)) return S_OK;
  ItemKind kind{};
  RETURN_IF_FAILED(QueryItemKind(path, kind));
  const bool isImage = kind == ItemKind::Image || kind == ItemKind::InlineImage;
  excluded =
      isImage ? exclusions_.excludeImages : kind == ItemKind::Text && exclusions_.excludeText;
  return S_OK;
}

HRESULT ContentFilter::QueryItemKind(std::span<const uint32_t> path, ItemKind& kind) {
  RETURN_IF_FAILED(SyncContainers(path.first(path.size() - 1)));
  ComPtr<IContentItem> item;
  RETURN_IF_FAILED(GetItemAt(Innermost(), path.back(), item));
  return item->GetType(&kind);
}

HRESULT ContentFilter::SyncContainers(std::span<const uint32_t> formPath) {
  const auto firstStale = std::ranges::mismatch(openForms_, formPath, {}, &OpenForm::index).in1;
  openForms_.erase(firstStale, openForms_.end());
  for (const uint32_t index : formPath.subspan(openForms_.size())) {
    ComPtr<IContentObject> content;
    RETURN_IF_FAILED(OpenFormAt(Innermost(), index, content));
    openForms_.push_back({index, std::move(content)});
  }
  return S_OK;
}

IContentObject& ContentFilter::Innermost() const {
  return openForms_.empty() ? *exclusions_.root : *openForms_.back().content;
}

ItemIndexFilter::ItemIndexFilter(std::span<const uint32_t> items, Exclusions exclusions,
                                 Listed listed)
    : ContentFilter(listed, std::move(exclusions)), includedItems_(items.begin(), items.end()) {
  std::ranges::sort(includedItems_);
}

bool ItemIndexFilter::IsListed(std::span<const uint32_t> path) const {
  return std::ranges::binary_search(includedItems_, path.front());
}

bool ItemPathFilter::IsListed(std::span<const uint32_t> path) const {
  return !selection_ || FindSelectionPath(*selection_, path);
}

bool FindSelectionPath(const SelectionTree& tree, std::span<const uint32_t> path) {
  const SelectionTree* nodes = &tree;
  for (const uint32_t index : path) {
    if (nodes->empty()) break;
    const auto node = std::ranges::lower_bound(*nodes, index, {}, &SelectionNode::index);
    if (node == nodes->end() || node->index != index) return false;
    nodes = &node->children;
  }
  return true;
}

}  // namespace foliant
