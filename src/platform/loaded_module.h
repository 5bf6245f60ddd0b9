#pragma once

#include <link.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace foliant::platform {

using Segment = ElfW(Phdr);

/// A module as the loader has mapped it; valid while it stays loaded.
struct LoadedModule {
  /// What is added to the addresses in `segments`.
  uintptr_t bias = 0;
  std::span<const Segment> segments;

  /// Null means the executable. Without segments when no module holds the address.
  static LoadedModule Holding(const void* address);

  /// Whether `address` lies in a loaded segment with all of the PF_ `permissions`.
  bool Holds(const void* address, uint32_t permissions = 0) const;
  std::string_view Bytes(const Segment& segment) const;
};

}  // namespace foliant::platform
