#pragma once

// The records of the shared heap. Separately built modules work on the same ones, so each is fixed
// to the byte.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sync.h"

namespace foliant {

inline constexpr size_t kBlockAlignment = 16;
inline constexpr size_t kPoolClassCount = 48;
inline constexpr size_t kMaxPoolRequest = 1020;
inline constexpr uint32_t kHeapSpinCount = 4096;
/// With the BlockHeader.
inline constexpr std::array<uint32_t, 3> kMediumBlockSizes = {0x4010, 0x8010, 0x10010};

constexpr size_t RoundUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }

/// Two independent sets of the pool's class lists.
enum class PoolSet : uint32_t { Set0, Set1 };

/// The four bytes before each pool element.
struct ElementTag {
  uint16_t number;
  uint16_t stride;
};

enum class BlockTier : uint16_t { Pool, Medium, ProcessHeap, Page };

/// The 16 bytes before each block that is not a pool element.
struct [[gnu::packed]] BlockHeader {
  static constexpr uint16_t kTierTagBase = 0xFFF0;
  /// Lies where an ElementTag has its stride, which is never as large.
  static constexpr uint16_t kMark = 0xFFFF;

  uint32_t reserved;
  uint64_t usableSize;
  uint16_t tierTag;
  uint16_t mark;
};

/// Followed by `capacity` elements, each with its tag in front, a closing tag and the free stack.
struct PoolChunk {
  PoolChunk* previous;
  PoolChunk* next;
  /// The numbers of the elements that were given back.
  uint16_t* freeStack;
  uint32_t sequence;
  uint32_t classIndex;
  PoolSet set;
  uint16_t elementSize;
  uint16_t stride;
  uint16_t capacity;
  /// Elements taken from fresh space so far.
  uint16_t handedOut;
  uint16_t freeDepth;
  std::array<std::byte, 14> reserved;
  ElementTag firstTag;
};

/// Followed at kFreeStackOffset by the free stack, and then by the slots.
struct MediumChunk {
  static constexpr size_t kSize = 0x200000;
  static constexpr size_t kFreeStackOffset = 60;

  MediumChunk* previous;
  MediumChunk* next;
  std::byte* firstSlot;
  /// The addresses of the slots that were given back; they are not aligned.
  std::byte* freeStack;
  uint32_t sequence;
  uint32_t classIndex;
  uint32_t blockSize;
  uint32_t stride;
  uint32_t capacity;
  uint32_t handedOut;
  uint32_t freeDepth;
};

/// Followed by the block's header and data.
struct MediumSlot {
  MediumChunk* chunk;
  uint64_t reserved;
};

template <typename Chunk, size_t ClassCount>
struct ChunkLists {
  std::array<Chunk*, ClassCount> first{};
  /// Serves the next request; none when all are full.
  std::array<Chunk*, ClassCount> current{};
  /// An entirely free chunk that is kept for reuse.
  std::array<Chunk*, ClassCount> spare{};
};

struct SharedHeap {
  /// Guards all lists and chunks.
  platform::CriticalSection lock{kHeapSpinCount};
  std::array<std::byte, 40 - sizeof(lock)> reserved{};
  std::array<ChunkLists<PoolChunk, kPoolClassCount>, 2> pools;
  std::array<uint32_t, kPoolClassCount> elementSizes{};
  /// The class for a request, by (size + 3) / 4.
  std::array<uint32_t, 256> classMap{};
  ChunkLists<MediumChunk, kMediumBlockSizes.size()> medium;
  /// The modules that are attached; guarded by the named mutex.
  uint64_t useCount = 0;
};

/// What the named mapping holds.
struct HeapMapping {
  /// Where the creator sees this record; null until the heap is built.
  HeapMapping* view;
  platform::NamedObject* handle;
  SharedHeap heap;
};

static_assert(sizeof(BlockHeader) == 16 && offsetof(BlockHeader, tierTag) == 12);
static_assert(sizeof(PoolChunk) == 64 && offsetof(PoolChunk, freeDepth) == 44);
static_assert(offsetof(MediumChunk, freeDepth) == 56);
static_assert(offsetof(SharedHeap, pools) == 40 && offsetof(SharedHeap, elementSizes) == 2344);
static_assert(offsetof(SharedHeap, medium) == 3560 && sizeof(HeapMapping) == 3656);

}  // namespace foliant
