/*
 * Passes what an allocator knows of its blocks to AddressSanitizer and its leak checker. Each
 * tracked block has an entry in a map guarded by witnessLock, whose value is a one-byte heap
 * allocation; UntrackBlock takes the entry out and frees that byte.
 */
#include "platform/sanitizer.h"

#ifdef FOLIANT_ADDRESS_SANITIZER

#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/sync.h"

namespace foliant::platform {
namespace {

using Witnesses = std::unordered_map<const void*, void*>;

// Both are ready before any dynamic initializer runs, so blocks may be tracked during startup.
constinit CriticalSection witnessLock;
constinit Witnesses* witnesses = nullptr;

}  // namespace

void Poison(const void* start, size_t size) { __asan_poison_memory_region(start, size); }

void Unpoison(const void* start, size_t size) { __asan_unpoison_memory_region(start, size); }

size_t AccessibleSize(void* start, size_t size) {
  void* const poisoned = __asan_region_is_poisoned(start, size);
  // The sanitizer gives the first poisoned address, or null when the whole region is accessible.
  return poisoned ? static_cast<char*>(poisoned) - static_cast<char*>(start) : size;
}

void AddLeakRoot(const void* start, size_t size) { __lsan_register_root_region(start, size); }

void RemoveLeakRoot(const void* start, size_t size) { __lsan_unregister_root_region(start, size); }

void TrackBlock(const void* block) {
  const ScopedLock lock(witnessLock);
  if (!witnesses) witnesses = new Witnesses;
  witnesses->emplace(block, std::malloc(1));
}

void UntrackBlock(const void* block) {
  const ScopedLock lock(witnessLock);
  const auto entry = witnesses ? witnesses->extract(block) : Witnesses::node_type();
  // Also reached when there is no map yet or it has been dropped.
  if (!entry) {
    std::fprintf(stderr, "ERROR: freeing %p, which is not a live block\n", block);
    __sanitizer_print_stack_trace();
    std::abort();
  }
  std::free(entry.mapped());
}

void AbandonTrackedBlocks() {
  const ScopedLock lock(witnessLock);
  // Frees the map but not the one-byte allocations, which lose their last pointer here and so
  // count as leaks.
  delete std::exchange(witnesses, nullptr);
}

}  // namespace foliant::platform

#endif
