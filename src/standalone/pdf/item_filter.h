#pragma once

#include <span>
#include <vector>

#include "host/content_services.h"

namespace foliant::standalone {

/// Follows a walk through content, and asks the plug-in's filter about each item on the way.
class ItemFilter {
 public:
  /// Without a filter every item is included.
  explicit ItemFilter(IContentFilter* filter) : filter_(filter) {}

  /// Runs `visit` with the item as the end of Path(), if it is included. Nothing is included after
  /// the filter has failed.
  template <typename Visit>
  void Enter(size_t index, const Visit& visit) {
    path_.push_back(static_cast<uint32_t>(index));
    if (Includes()) visit();
    path_.pop_back();
  }

  /// The indices that lead to the item being visited.
  std::span<const uint32_t> Path() const { return std::span(path_).subspan(1); }
  HRESULT Result() const { return result_; }

 private:
  bool Includes() {
    if (!filter_) return true;
    if (Failed(result_)) return false;
    HostBool draw = kHostTrue;
    const HRESULT answer =
        filter_->Include(path_.data(), static_cast<uint32_t>(path_.size()), &draw);
    if (Failed(answer)) result_ = answer;
    return answer == S_FALSE || (answer == S_OK && draw);
  }

  IContentFilter* filter_;
  /// Entry 0 stands for the content itself.
  std::vector<uint32_t> path_{0};
  HRESULT result_ = S_OK;
};

}  // namespace foliant::standalone
