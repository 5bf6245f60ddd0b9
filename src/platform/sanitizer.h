#pragma once

// What an allocator tells AddressSanitizer, so that blocks carved from larger ones are checked like
// any other. In other builds all of it does nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define FOLIANT_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOLIANT_ADDRESS_SANITIZER
#endif
#endif

namespace foliant::platform {

#ifdef FOLIANT_ADDRESS_SANITIZER

inline constexpr bool kAddressSanitizer = true;

void Poison(const void* start, size_t size);
void Unpoison(const void* start, size_t size);
/// How many of the `size` bytes come before the first poisoned one.
size_t AccessibleSize(void* start, size_t size);

/// Pointers in these pages keep what they point to from counting as a leak.
void AddLeakRoot(const void* start, size_t size);
void RemoveLeakRoot(const void* start, size_t size);

/// Gives a block a witness: one byte of the sanitizer's own heap, allocated in the same call.
void TrackBlock(const void* block);
/// Ends the program for a block that has no witness, as after a second free.
void UntrackBlock(const void* block);
/// Drops the witnesses that are left, so that each is reported with its block's call stack.
void AbandonTrackedBlocks();

#else

inline constexpr bool kAddressSanitizer = false;

inline void Poison(const void*, size_t) {}
inline void Unpoison(const void*, size_t) {}
inline size_t AccessibleSize(void*, size_t size) { return size; }
inline void AddLeakRoot(const void*, size_t) {}
inline void RemoveLeakRoot(const void*, size_t) {}
inline void TrackBlock(const void*) {}
inline void UntrackBlock(const void*) {}
inline void AbandonTrackedBlocks() {}

#endif

}  // namespace foliant::platform
