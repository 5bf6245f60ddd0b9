/*
 * Union-find over positions, in which a parent is never higher than its child, so each root is the
 * lowest of its set.
 */
#pragma once

#include <algorithm>
#include <numeric>

#include "utility/memory/containers.h"

namespace foliant {

/// Sets of positions, each known by its lowest.
class DisjointSets {
 public:
  explicit DisjointSets(size_t count) : parents_(count) {
    std::iota(parents_.begin(), parents_.end(), 0);
  }

  uint32_t FirstOf(uint32_t position) {
    while (parents_[position] != position) {
      // Halves the path while climbing: with parents 5→3→1, asking for 5 links it straight to 1.
      position = parents_[position] = parents_[parents_[position]];
    }
    return position;
  }

  void Unite(uint32_t a, uint32_t b) {
    a = FirstOf(a);
    b = FirstOf(b);
    parents_[std::max(a, b)] = std::min(a, b);
  }

 private:
  Vector<uint32_t> parents_;
};

}  // namespace foliant
