#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/file.h"

namespace foliant::test {

/// While it lives, every write to a file fails as on a full disk.
class FullDisk {
 public:
  static constexpr HRESULT kResult = MakeResult(0x80070070);

  FullDisk() {
    platform::SetWriteHook([](platform::FileStep) { return kResult; });
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() { platform::SetWriteHook(nullptr); }
};

/// While it lives, the writes, changes of size, flushes and closes of every file are counted, and
/// one of them fails as on a full disk. Only one may exist at a time.
class WriteFault {
 public:
  /// `failing` counts from 1; with 0 no call fails.
  explicit WriteFault(uint64_t failing) {
    calls = 0;
    failingCall = failing;
    platform::SetWriteHook(
        [](platform::FileStep) { return ++calls == failingCall ? FullDisk::kResult : S_OK; });
  }
  WriteFault(const WriteFault&) = delete;
  WriteFault& operator=(const WriteFault&) = delete;
  ~WriteFault() { platform::SetWriteHook(nullptr); }

  static uint64_t Calls() { return calls; }

 private:
  static inline uint64_t calls = 0;
  static inline uint64_t failingCall = 0;
};

/// While it lives, `answer` is asked before each step of every file that stores data, and what it
/// returns becomes that step's result. Only one may exist at a time.
class FileStepHook {
 public:
  using Answer = std::function<HRESULT(platform::FileStep)>;

  explicit FileStepHook(Answer answer) {
    Current() = std::move(answer);
    platform::SetWriteHook([](platform::FileStep step) { return Current()(step); });
  }
  FileStepHook(const FileStepHook&) = delete;
  FileStepHook& operator=(const FileStepHook&) = delete;
  ~FileStepHook() {
    platform::SetWriteHook(nullptr);
    Current() = nullptr;
  }

 private:
  static Answer& Current() {
    static Answer answer;
    return answer;
  }
};

}  // namespace foliant::test
