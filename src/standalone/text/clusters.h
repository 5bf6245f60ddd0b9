#pragma once

#include <algorithm>
#include <span>

namespace foliant::standalone {

/// Calls `visit` with each longest stretch of `items` whose members all belong with its first one.
template <typename T, typename Belongs, typename Visit>
void ForEachCluster(std::span<T> items, Belongs belongs, Visit visit) {
  for (auto first = items.begin(); first != items.end();) {
    const auto end = std::find_if_not(first + 1, items.end(),
                                      [&](const T& item) { return belongs(*first, item); });
    visit(std::span<T>(first, end));
    first = end;
  }
}

}  // namespace foliant::standalone
