#pragma once

#include "platform/file.h"

namespace foliant::test {

/// While it lives, every write to a file fails as on a full disk.
class FullDisk {
 public:
  static constexpr HRESULT kResult = MakeResult(0x80070070);

  FullDisk() {
    platform::SetWriteHook([] { return kResult; });
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() { platform::SetWriteHook(nullptr); }
};

}  // namespace foliant::test
