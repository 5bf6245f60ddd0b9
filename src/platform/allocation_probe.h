#pragma once

#include <atomic>
#include <cstdint>

namespace foliant::platform {

/// The counters behind utility/memory/diagnostics.h. They are here so that every module of the
/// process sees the same ones; the shared heap's header has no room for them.
struct AllocationProbe {
  std::atomic<bool> armed = false;
  /// While armed: the requests so far, and the first and last that are to fail.
  std::atomic<uint64_t> requests = 0;
  uint64_t firstFailure = 0;
  uint64_t lastFailure = 0;
  /// Live blocks outside the pool, whose chunks count their own.
  std::atomic<uint64_t> largeBlocks = 0;

  bool RefusesRequest() {
    if (!armed.load(std::memory_order_acquire)) return false;
    const uint64_t request = ++requests;
    return request >= firstFailure && request <= lastFailure;
  }
};

extern AllocationProbe allocationProbe;

}  // namespace foliant::platform
