/*
 * Checks that handles of one name within a process share a lock or a block of memory, and that a
 * mapping ends with its last handle.
 */
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace foliant::platform {
namespace {

TEST(NamedMutex, HandlesOfOneNameExcludeEachOtherAndMayBeReentered) {
  const NamedMutex keptOpen = NamedMutex::Create("counter");
  int counter = 0;
  const auto count = [&counter] {
    NamedMutex mutex = NamedMutex::Create("counter");
    for (int i = 0; i < 20000; ++i) {
      const ScopedLock outer(mutex);
      // Reading and writing are kept apart, so a failed exclusion loses counts. Four threads of
      // 20000 rounds must give 80000.
      const int seen = counter;
      { const ScopedLock inner(mutex); }
      counter = seen + 1;
    }
  };
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back(count);
  }
  EXPECT_EQ(counter, 80000);
}

TEST(NamedMapping, LivesAsLongAsAHandleToIt) {
  NamedMapping first = NamedMapping::Create("shared", 8);
  *static_cast<int*>(first.View()) = 7;
  EXPECT_EQ(NamedMapping::Create("shared", 8).View(), first.View());
  EXPECT_FALSE(NamedMapping::Create("shared", 9).IsOpen());
  EXPECT_FALSE(NamedMutex::Create("shared").IsOpen());
  // Drops the last handle, so the next Create finds fresh memory holding 0 and not 7.
  first = {};
  EXPECT_EQ(*static_cast<int*>(NamedMapping::Create("shared", 8).View()), 0);
}

}  // namespace
}  // namespace foliant::platform
