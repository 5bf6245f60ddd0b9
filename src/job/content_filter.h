#pragma once

// The plug-in's answers when the host draws content and asks, item by item, whether to include it.

#include <span>

#include "host/content_services.h"
#include "job/selection.h"
#include "utility/memory/com_object.h"

namespace foliant {

/// What a filter drops from the items that it would otherwise draw.
struct Exclusions {
  /// The content being drawn. Without it nothing is dropped.
  ComPtr<IContentObject> root;
  bool excludeText = false;
  bool excludeImages = false;
};

/// Whether a filter draws the items that it lists, or all the others.
enum class Listed : bool { Skipped, Drawn };

/// A filter serves one drawing.
class ContentFilter : public ComObject<IContentFilter> {
 public:
  HRESULT Include(const uint32_t* path, uint32_t depth, HostBool* draw) final;

 protected:
  ContentFilter(Listed listed, Exclusions exclusions);

  /// `path` begins with the index of a top-level item.
  virtual bool IsListed(std::span<const uint32_t> path) const = 0;

 private:
  struct OpenForm {
    uint32_t index;
    ComPtr<IContentObject> content;
  };

  HRESULT IsExcluded(std::span<const uint32_t> path, bool& excluded);
  HRESULT QueryItemKind(std::span<const uint32_t> path, ItemKind& kind);
  HRESULT SyncContainers(std::span<const uint32_t> formPath);
  IContentObject& Innermost() const;

  Listed listed_;
  Exclusions exclusions_;
  /// The forms around the item that was asked about last; its neighbours find them open.
  Vector<OpenForm> openForms_;
};

/// Decides by the index of the top-level item.
class ItemIndexFilter final : public ContentFilter {
 public:
  explicit ItemIndexFilter(std::span<const uint32_t> items, Exclusions exclusions = {},
                           Listed listed = Listed::Drawn);

 private:
  bool IsListed(std::span<const uint32_t> path) const override;

  Vector<uint32_t> includedItems_;
};

/// Decides by a selection tree, which must outlive the filter. Null lists everything.
class ItemPathFilter final : public ContentFilter {
 public:
  explicit ItemPathFilter(const SelectionTree* selection, Exclusions exclusions = {},
                          Listed listed = Listed::Drawn)
      : ContentFilter(listed, std::move(exclusions)), selection_(selection) {}

 private:
  bool IsListed(std::span<const uint32_t> path) const override;

  const SelectionTree* selection_;
};

/// Whether the path leads to or into a selected item. An empty tree selects everything.
bool FindSelectionPath(const SelectionTree& tree, std::span<const uint32_t> path);

/// Keeps a filter, or none, on the content builder for as long as it lives.
class ScopedFilter {
 public:
  ScopedFilter(IContentBuilder& builder, ComPtr<ContentFilter> filter)
      : builder_(builder), filter_(std::move(filter)), result_(builder.SetFilter(filter_.Get())) {}
  ScopedFilter(const ScopedFilter&) = delete;
  ScopedFilter& operator=(const ScopedFilter&) = delete;
  ~ScopedFilter() { builder_.SetFilter(nullptr); }

  /// Whether the builder took the filter.
  HRESULT Result() const { return result_; }

 private:
  IContentBuilder& builder_;
  ComPtr<ContentFilter> filter_;
  HRESULT result_;
};

}  // namespace foliant
