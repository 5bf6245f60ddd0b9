#pragma once

// Standard containers on the memory manager. They throw std::bad_alloc when it has no memory.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "utility/memory/memory.h"

namespace foliant {

/// Turns the result of a string or array operation that could not grow into std::bad_alloc.
inline void RequireMemory(bool grown) {
  if (!grown) throw std::bad_alloc();
}

template <typename T>
struct Allocator {
  using value_type = T;

  Allocator() = default;
  template <typename U>
  Allocator(const Allocator<U>& /*other*/) {}

  T* allocate(size_t count) {
    RequireMemory(count <= SIZE_MAX / sizeof(T));
    void* block = MemAlloc(count ? count * sizeof(T) : 1);
    RequireMemory(block != nullptr);
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t /*count*/) { MemFree(block); }

  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

template <typename T>
using Vector = std::vector<T, Allocator<T>>;
template <typename T>
using Deque = std::deque<T, Allocator<T>>;
template <typename Key, typename Less = std::less<>>
using Set = std::set<Key, Less, Allocator<Key>>;
template <typename Key, typename Value, typename Less = std::less<>>
using Map = std::map<Key, Value, Less, Allocator<std::pair<const Key, Value>>>;
template <typename Key, typename Value, typename Hash = std::hash<Key>>
using HashMap =
    std::unordered_map<Key, Value, Hash, std::equal_to<>, Allocator<std::pair<const Key, Value>>>;

/// UTF-8 text.
using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;
using U16String = std::basic_string<char16_t, std::char_traits<char16_t>, Allocator<char16_t>>;

/// Destroys what MakeOwned made. A base class must be the first base of the object.
struct OwnedDeleter {
  template <typename T>
  void operator()(T* object) const {
    object->~T();
    MemFree(const_cast<std::remove_const_t<T>*>(object));
  }
};

/// The sole owner of one object on the memory manager's heap.
template <typename T>
using Owned = std::unique_ptr<T, OwnedDeleter>;

template <typename T, typename... Arguments>
Owned<T> MakeOwned(Arguments&&... arguments) {
  std::unique_ptr<void, decltype(&MemFree)> block(Allocator<T>().allocate(1), &MemFree);
  Owned<T> object(::new (block.get()) T(std::forward<Arguments>(arguments)...));
  static_cast<void>(block.release());
  return object;
}

}  // namespace foliant
