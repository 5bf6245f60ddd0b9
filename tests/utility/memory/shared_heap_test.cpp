/*
 * Loads test modules that carry their own copy of the memory manager and checks that they and the
 * program work on one heap. LoadedModule ties a module's attachment to a scope, so use counts and
 * live blocks can be compared before and after unloading. The death tests run in forked children,
 * which keeps the end of a heap and deliberate memory faults away from the parent.
 */
#include "utility/memory/shared_heap.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/sanitizer.h"
#include "platform/system_info.h"
#include "utility/memory/diagnostics.h"
#include "utility/memory/heap_module.h"
#include "utility/memory/memory.h"

namespace foliant {
namespace {

// Unloads the module when it goes out of scope. The exported table is looked up again at each use
// of the arrow, so its pointers must not be kept beyond this object.
class LoadedModule {
 public:
  explicit LoadedModule(const char* path) : handle_(dlopen(path, RTLD_NOW), &dlclose) {}
  const HeapModule* operator->() const {
    return static_cast<const HeapModule*>(dlsym(handle_.get(), "heapModule"));
  }

 private:
  std::unique_ptr<void, int (*)(void*)> handle_;
};

// The mapping's name carries the process id in hexadecimal, so the answer concerns the calling
// process alone, also after a fork.
bool HeapExists() {
  std::array<char, 64> name{};
  std::snprintf(name.data(), name.size(), "m.vqlrt.mks.--.1.10.%X",
                platform::GetCurrentProcessId());
  const auto mapping = platform::NamedMapping::Create(name.data(), sizeof(HeapMapping));
  return static_cast<HeapMapping*>(mapping.View())->view != nullptr;
}

TEST(SharedHeap, ModulesFreeEachOthersBlocks) {
  const LoadedModule first(FIRST_HEAP_MODULE);
  const LoadedModule second(SECOND_HEAP_MODULE);
  ASSERT_NE(first->allocate, second->allocate);
  EXPECT_EQ(first->heap(), AttachedHeap());
  EXPECT_EQ(second->heap(), AttachedHeap());
  // The program itself and the two modules.
  EXPECT_EQ(AttachedHeap()->useCount, 3U);
  EXPECT_TRUE(first->isLibrary());

  const size_t live = CountLiveBlocks();
  for (const size_t size : {40, 5000, 16384, 2000000}) {
    void* block = first->allocate(size);
    std::memset(block, 1, size);
    EXPECT_EQ(second->countLiveBlocks(), live + 1);
    second->free(block);
    EXPECT_EQ(CountLiveBlocks(), live);
  }
}

TEST(SharedHeap, BlocksOutliveTheirModuleAndReloadingLeavesNothing) {
  const size_t live = CountLiveBlocks();
  for (int round = 0; round < 3; ++round) {
    // The temporary module lives to the end of this statement, so the block is freed first and the
    // module then detaches, which brings the use count back to 1.
    MemFree(LoadedModule(FIRST_HEAP_MODULE)->allocate(40));
    EXPECT_EQ(AttachedHeap()->useCount, 1U);
    EXPECT_EQ(CountLiveBlocks(), live);
  }
}

TEST(SharedHeap, AnInjectedFailureReachesEveryModule) {
  const LoadedModule module(FIRST_HEAP_MODULE);
  // The count runs across modules: the program's MemAlloc is the first allocation, the module's is
  // the second and fails, and the later MemRealloc succeeds again.
  const AllocationFailure failure(2);
  void* block = MemAlloc(8);
  EXPECT_FALSE(failure.Happened());
  EXPECT_EQ(module->allocate(8), nullptr);
  EXPECT_TRUE(failure.Happened());
  block = MemRealloc(block, 100);
  EXPECT_NE(block, nullptr);
  MemFree(block);
}

TEST(SharedHeapDeathTest, TheLastDetachEndsTheHeapAndTheNextModuleBuildsANewOne) {
  // A forked process has another id, so to its modules it is a host that holds no heap.
  const auto run = [] {
    bool sound = !HeapExists();
    // The second round shows that a heap can be built anew after the first one has ended.
    for (int round = 0; round < 2; ++round) {
      {
        const LoadedModule module(FIRST_HEAP_MODULE);
        sound = sound && HeapExists();
      }
      sound = sound && !HeapExists();
    }
    std::_Exit(sound ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(SharedHeapDeathTest, TheSanitizerSeesFaultsInPooledBlocks) {
  if (!platform::kAddressSanitizer) GTEST_SKIP() << "needs AddressSanitizer";
  const auto touch = [](void* block, size_t index) {
    static_cast<volatile char*>(block)[index] = 1;
  };
  // Sizes with slack matter too: 5 bytes lie in a 12-byte element, and touching index 5 must still
  // be caught. EXPECT_DEATH runs in a child, so the parent's block stays usable.
  for (const size_t size : {5, 12, 16000, 16384, 1000000}) {
    void* block = MemAlloc(size);
    touch(block, size - 1);
    EXPECT_DEATH(touch(block, size), "AddressSanitizer") << size;
    MemFree(block);
    EXPECT_DEATH(touch(block, 0), "AddressSanitizer") << size;
    EXPECT_DEATH(MemFree(block), "not a live block") << size;
  }
  EXPECT_DEATH((touch(MemAlloc(24), 0), std::exit(0)), "detected memory leaks");
}

}  // namespace
}  // namespace foliant
