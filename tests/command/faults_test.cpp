// Whatever goes wrong during an export, and wherever: the result is a failure or a sound package.

#include <gmock/gmock.h>

#include "host/progress.h"
#include "support/full_disk.h"
#include "support/host/test_host.h"
#include "utility/memory/diagnostics.h"

namespace foliant::test {
namespace {

/// Numbers from 1 to `count`: all near both ends, where a run opens and closes things, and an even
/// spread of those between.
std::vector<uint64_t> SampleUpTo(uint64_t count) {
  constexpr uint64_t kNearEnd = 25;
  constexpr uint64_t kSpread = 60;
  std::vector<uint64_t> sample;
  for (uint64_t n = 1; n <= count; ++n) {
    if (n <= kNearEnd || n + kNearEnd > count || n % (count / kSpread + 1) == 0)
      sample.push_back(n);
  }
  return sample;
}

class Faults : public testing::TestWithParam<Format> {
 public:
  Faults() { host.Open(ExamplePdf()); }

  /// Checks what a run has left, and clears the folder for the next. Gives the package's text.
  std::optional<std::string> Inspect() {
    const std::filesystem::path output = host.OutputPath(GetParam());
    const bool delivered = !std::exchange(host.user.viewed, {}).empty();
    std::optional<std::string> text;
    if (exists(output)) {
      const PackageReader package(output);
      EXPECT_THAT(package.Faults(), testing::IsEmpty());
      text = TextOf(package);
      remove(output);
    }
    EXPECT_TRUE(text || !delivered);
    EXPECT_THAT(host.folder.Names(), testing::IsEmpty());
    return text;
  }

  static std::string TextOf(const PackageReader& package) {
    std::string text;
    for (const std::string& name : package.Names()) {
      if (name.ends_with(".xml")) text += package.Xml(name).Text("//w:t | //a:t | //x:t | //x:v");
    }
    return text;
  }

  /// The result and the number of things counted, for a run in which the nth of them fails.
  std::pair<HRESULT, uint64_t> FailHostCall(uint64_t n) {
    const HostFault fault(n);
    const HRESULT result = host.Export(GetParam());
    return {result, fault.Calls()};
  }

  std::pair<HRESULT, uint64_t> FailAllocation(uint64_t n) {
    const AllocationFailure failure(n);
    const HRESULT result = host.Export(GetParam());
    return {result, failure.Requests()};
  }

  std::pair<HRESULT, uint64_t> FailWrite(uint64_t n) {
    static uint64_t writes, failing;
    writes = 0;
    failing = n;
    platform::SetWriteHook(
        [](platform::FileStep) { return ++writes == failing ? FullDisk::kResult : S_OK; });
    const HRESULT result = host.Export(GetParam());
    platform::SetWriteHook(nullptr);
    return {result, writes};
  }

  std::pair<HRESULT, uint64_t> Cancel(uint64_t n) {
    host.user.polls = 0;
    host.user.cancelAtPoll = n;
    const HRESULT result = host.Export(GetParam());
    return {result, host.user.polls};
  }

  /// `check` gets each run's result, and whether it has left a package that lacks any text.
  template <typename Check>
  void TryEach(std::pair<HRESULT, uint64_t> (Faults::*run)(uint64_t), Check check) {
    ASSERT_EQ(host.Export(GetParam()), S_OK);  // The first run also fills caches.
    Inspect();
    const uint64_t count = (this->*run)(UINT32_MAX).second;
    const std::optional<std::string> whole = Inspect();
    ASSERT_TRUE(whole && count > 0);

    for (const uint64_t n : SampleUpTo(count)) {
      SCOPED_TRACE(std::to_string(n) + " of " + std::to_string(count));
      const HRESULT result = (this->*run)(n).first;
      const std::optional<std::string> text = Inspect();
      // Only a failure after the delivery leaves a file.
      EXPECT_TRUE(Succeeded(result) || !text || text == whole);
      check(result, text && text != whole);
    }
  }

  TestHost host;
};

TEST_P(Faults, OfAHostCallNeverLeaveABrokenPackage) {
  TryEach(&Faults::FailHostCall, [](HRESULT, bool) {});
}

TEST_P(Faults, OfAnAllocationNeverDropText) {
  TryEach(&Faults::FailAllocation, [](HRESULT, bool lacksText) { EXPECT_FALSE(lacksText); });
}

TEST_P(Faults, OfAWriteFailTheRun) {
  TryEach(&Faults::FailWrite, [](HRESULT result, bool) { EXPECT_TRUE(Failed(result)); });
}

TEST_P(Faults, ACancelEndsTheRunQuietly) {
  TryEach(&Faults::Cancel, [](HRESULT result, bool) { EXPECT_EQ(result, kProgressCancelled); });
  EXPECT_THAT(host.user.messages, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, Faults, testing::ValuesIn(kEveryFormat), NameFormat);

}  // namespace
}  // namespace foliant::test
