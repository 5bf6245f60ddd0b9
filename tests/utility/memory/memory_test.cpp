/*
 * Runs the allocator, its pools and the arrays built on it, and compares tiers, sizes, contents
 * and live-block counts with literal values. ShapeOf tells where a block landed and IsFilledWith
 * whether its bytes survived, so a test can check placement and content apart. Most blocks come
 * from the heap the whole process shares, which is why the threaded test compares the live count
 * before and after its work. The chunk test builds a SharedHeap of its own, so its lists start
 * empty.
 */
#include "utility/memory/memory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "utility/memory/array.h"
#include "utility/memory/com_object.h"
#include "utility/memory/diagnostics.h"
#include "utility/memory/large_blocks.h"
#include "utility/memory/ownership.h"
#include "utility/memory/pool.h"
#include "utility/memory/shared_heap.h"

namespace foliant {
namespace {

using testing::ElementsAre;
using enum BlockTier;

using Shape = std::pair<BlockTier, size_t>;

// The pool question has to come first: a pool element gets its size from its tag, and a header is
// read just for the other tiers.
Shape ShapeOf(void* block) {
  if (IsPoolElement(block)) return {Pool, PoolElementSize(TagOf(block))};
  return {TierOf(HeaderOf(block)), size_t{HeaderOf(block).usableSize}};
}

// Comparing the block with itself shifted by one byte makes each byte equal to its predecessor, so
// checking the first settles all. Size 0 returns before a byte is read, which lets Churn pass a
// null block.
bool IsFilledWith(const void* block, size_t size, uint8_t value) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  return size == 0 || (bytes[0] == value && std::memcmp(bytes, bytes + 1, size - 1) == 0);
}

TEST(Memory, ARequestGoesToItsTier) {
  // The sizes sit on both sides of the limits. Tiers do not simply rise with size: 15857 goes to
  // Medium as 16384, but 16385 is back in ProcessHeap with 16400.
  const std::pair<size_t, Shape> cases[] = {
      {1, {Pool, 12}},
      {13, {Pool, 28}},
      {509, {Pool, 540}},
      {1020, {Pool, 1020}},
      {1021, {ProcessHeap, 1024}},
      {15856, {ProcessHeap, 15856}},
      {15857, {Medium, 16384}},
      {16385, {ProcessHeap, 16400}},
      {32241, {Medium, 32768}},
      {65536, {Medium, 65536}},
      {983024, {ProcessHeap, 983024}},
      {983025, {Page, 1048560}},
  };
  for (const auto& [size, shape] : cases) {
    void* block = MemAlloc(size);
    EXPECT_EQ(ShapeOf(block), shape) << size;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0U) << size;
    MemFree(block);
  }
}

TEST(Memory, AnImpossibleRequestFailsAndLeavesTheBlock) {
  EXPECT_EQ(MemAlloc(0), nullptr);
  for (const size_t size : {10, 2000000}) {
    // A refused MemRealloc must leave the old block with its owner, so the content is checked and
    // the block freed after the failures.
    void* block = std::memset(MemAlloc(size), 7, size);
    for (const size_t huge : {SIZE_MAX, SIZE_MAX / 2 + 1, SIZE_MAX / 2}) {
      EXPECT_EQ(MemAlloc(huge), nullptr);
      EXPECT_EQ(MemRealloc(block, huge), nullptr);
    }
    EXPECT_TRUE(IsFilledWith(block, size, 7));
    MemFree(block);
  }
}

TEST(Memory, ReallocFitsTightlyAndResizeToleratesSlack) {
  // Going from 4096 to 3500, MemRealloc cuts the block to 3504 while MemResize leaves it at 4096.
  // At 3000 the slack is too large for both, and both give 3008.
  const struct {
    size_t from, to;
    Shape reallocated, resized;
  } cases[] = {
      {1000, 10, {Pool, 12}, {Pool, 1020}},
      {4096, 3500, {ProcessHeap, 3504}, {ProcessHeap, 4096}},
      {4096, 3000, {ProcessHeap, 3008}, {ProcessHeap, 3008}},
      {4096, 10, {ProcessHeap, 16}, {ProcessHeap, 16}},
      {2000000, 1000000, {Page, 1003504}, {Page, 2031600}},
      {2000000, 16384, {Medium, 16384}, {Medium, 16384}},
  };
  for (const auto& [from, to, reallocated, resized] : cases) {
    void* tight = MemRealloc(MemAlloc(from), to);
    void* loose = MemResize(MemAlloc(from), to);
    EXPECT_EQ(ShapeOf(tight), reallocated) << from << " to " << to;
    EXPECT_EQ(ShapeOf(loose), resized) << from << " to " << to;
    MemFree(tight);
    MemFree(loose);
  }
}

TEST(Memory, ZeroVariantsClearWhatTheyAdd) {
  MemFree(std::memset(MemAllocSet1(12), 9, 12));
  auto* block = static_cast<uint8_t*>(MemAllocZeroSet1(3));
  EXPECT_EQ(PoolChunkOfElement(block).set, PoolSet::Set1);
  size_t size = 3;
  // Going down and up again catches stale bytes: 12 bytes of 9 are cut to 5, then grown to 11, and
  // bytes 5 to 10 must read 0 even if the block never moved.
  for (const size_t next : {12, 5, 11, 900, 5000, 4500, 7000, 16384, 1000000, 3000000}) {
    std::memset(block, 9, size);
    block = static_cast<uint8_t*>(MemResizeZero(block, next));
    const size_t kept = std::min(size, next);
    EXPECT_TRUE(IsFilledWith(block, kept, 9) && IsFilledWith(block + kept, next - kept, 0)) << next;
    size = next;
  }
  MemFree(block);
}

void Churn(unsigned seed) {
  constexpr size_t kLimits[] = {30, 30, 30, 300, 1100, 1100, 5000, 16384, 32768, 65536, 1200000};
  struct Held {
    void* block = nullptr;
    size_t size = 0;
    uint8_t mark = 0;
  };
  std::mt19937 random(seed);
  std::vector<Held> held(600);
  for (int step = 0; step < 5000; ++step) {
    auto& [block, size, mark] = held[random() % held.size()];
    const size_t limit = kLimits[random() % std::size(kLimits)];
    // One step in three frees. Otherwise the size lies within 600 bytes below the limit and is at
    // least 1: limit 30 gives 1 to 30, limit 16384 gives 15785 to 16384.
    const size_t next = random() % 3 == 0 ? 0 : limit - random() % std::min<size_t>(limit, 600);
    ASSERT_TRUE(IsFilledWith(block, size, mark));
    if (next == 0) {
      FreeAndNull(block);
    } else {
      // An empty slot passes null with size 0, so both functions must then act as a plain
      // allocation.
      block = (random() % 2 ? MemRealloc : MemResize)(block, next);
      ASSERT_TRUE(IsFilledWith(block, std::min(size, next), mark));
      std::memset(block, mark = static_cast<uint8_t>(random()), next);
    }
    size = next;
  }
  for (const Held& each : held) MemFree(each.block);
}

TEST(Memory, RandomUseFromSeveralThreadsKeepsEveryBlocksContent) {
  const size_t live = CountLiveBlocks();
  {
    // The jthreads join when this scope closes, so the count below is read after the last Churn
    // has freed its blocks.
    std::vector<std::jthread> threads;
    for (unsigned seed = 1; seed <= 4; ++seed) threads.emplace_back(Churn, seed);
  }
  EXPECT_EQ(CountLiveBlocks(), live);
}

TEST(Pool, ChunksDoubleAndAllButOneAreReleasedInAnyOrderOfFreeing) {
  SharedHeap heap;
  SharedHeapInit(heap);
  const auto capacities = [&heap] {
    std::vector<int> found;
    for (auto* chunk = heap.pools[0].first[47]; chunk; chunk = chunk->next) {
      found.push_back(chunk->capacity);
    }
    return found;
  };
  // One element more than the first three chunks hold, so a fourth chunk of 512 is opened for a
  // single element.
  std::vector<void*> elements(64 + 128 + 256 + 1);
  std::mt19937 random(1);
  for (int round = 0; round < 20; ++round) {
    for (void*& element : elements) element = TakePoolElement(heap, PoolSet::Set0, 1020);
    ASSERT_THAT(capacities(), ElementsAre(64, 128, 256, 512));
    if (round > 0) std::ranges::shuffle(elements, random);
    for (void* element : elements) GiveBackPoolElement(heap, element);
    ASSERT_THAT(capacities(), ElementsAre(64));
  }

  elements.resize(65);
  for (void*& element : elements) element = TakePoolElement(heap, PoolSet::Set0, 1020);
  // This empties the second chunk, yet it stays in the list until SharedHeapTrim; the 64 elements
  // still taken keep the first one.
  GiveBackPoolElement(heap, elements.back());
  EXPECT_THAT(capacities(), ElementsAre(64, 128));
  SharedHeapTrim(heap);
  EXPECT_THAT(capacities(), ElementsAre(64));
  EXPECT_EQ(heap.pools[0].current[47], nullptr);
  SharedHeapDestroy(heap);
}

TEST(Array, GrowsByItsRuleAndSurvivesAFailedGrowth) {
  UIntArray numbers;
  std::vector<uint32_t> capacities;
  for (uint32_t i = 0; i < 81; ++i) {
    ASSERT_TRUE(numbers.Append(i));
    // Records the capacity whenever the array is full: steps of 4 up to 16, then half as much
    // again, as in 16, 24, 36, 54, 81.
    if (numbers.Count() == numbers.Capacity()) capacities.push_back(numbers.Capacity());
  }
  EXPECT_THAT(capacities, ElementsAre(4, 8, 12, 16, 24, 36, 54, 81));
  EXPECT_FALSE(numbers.InsertN(0, UINT32_MAX - 3, 0));
  {
    const AllocationFailure failure(1, AllocationFailure::Repeat::FromThenOn);
    EXPECT_FALSE(numbers.Append(0));
  }
  // All 81 places are taken, so the insertion must grow the array although its first allocation
  // fails. The inserted value is the array's own last item and must arrive intact.
  const AllocationFailure onlyTheResize(1);
  ASSERT_TRUE(numbers.InsertN(1, 2, numbers[80]));
  EXPECT_THAT(std::vector(numbers.begin(), numbers.begin() + 4), ElementsAre(0, 80, 80, 1));
  EXPECT_EQ(numbers.Count(), 83U);
}

TEST(Array, ReleasesObjectsLastToFirstOnceTheyHaveLeft) {
  struct Witness : ComObject<IUnknown> {
    explicit Witness(std::function<void()> atEnd) : atEnd(std::move(atEnd)) {}
    ~Witness() override { atEnd(); }
    std::function<void()> atEnd;
  };
  std::vector<uint32_t> released;
  ComPtrArray<Witness> objects;
  for (uint32_t i = 0; i < 5; ++i) {
    // The count is read while the object is being destroyed: number 4 must already see 4 items, so
    // an object leaves the array before its release runs.
    ASSERT_TRUE(objects.Push(MakeCom<Witness>([&, i] {
      EXPECT_EQ(objects.Count(), i);
      released.push_back(i);
    })));
  }
  objects.Clear();
  EXPECT_THAT(released, ElementsAre(4, 3, 2, 1, 0));
}

TEST(Array, BinarySearchGivesTheIndexOrTheInsertionPoint) {
  const uint32_t items[] = {10, 20, 30};
  const auto compare = [](uint32_t item, int key) { return static_cast<int>(item) - key; };
  EXPECT_EQ(BinarySearchUInt({}, 1, compare), -1);
  // A miss gives the complement of the insertion point: 25 belongs at index 2, so the result is
  // ~2, which is -3.
  for (const auto& [key, result] : {std::pair{5, ~0}, {10, 0}, {25, ~2}, {30, 2}, {35, ~3}}) {
    EXPECT_EQ(BinarySearchUInt(items, key, compare), result) << key;
  }
}

TEST(Diagnostics, FillsAndDumpsABlock) {
  std::array<std::byte, 49> block{};
  MemFillPattern(block, std::as_bytes(std::span("ab\n", 3)));
  WideString line;
  ASSERT_TRUE(FormatHexDumpLine(std::span(block).first(4), true, line));
  EXPECT_EQ(line.View().substr(16), u", 0x000004 (4) : 61 62 0a 61 \"ab a\"\n");
  // At 49 bytes the middle is left out and marked by <>. The text after the mark covers bytes 33
  // to 48; 33 is a multiple of 3, so it starts with a and also ends on one.
  ASSERT_TRUE(FormatHexDumpLine(block, false, line));
  EXPECT_NE(line.View().find(u"61 62 <> 61 62"), std::u16string_view::npos);
  EXPECT_TRUE(line.View().ends_with(u"ab ab<>ab ab ab ab ab a\""));
}

}  // namespace
}  // namespace foliant
