#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/com_ptr.h"
#include "utility/memory/containers.h"

namespace foliant {

/// Indexes also travel as signed 32-bit numbers.
inline constexpr size_t kMaxArrayCount = INT32_MAX;

/// Steps of four for small arrays, and half as much again from 16 elements on.
constexpr size_t GrownCapacity(size_t capacity, size_t needed) {
  const size_t grown = capacity < 16 ? 0 : capacity + capacity / 2;
  return std::min(grown >= needed ? grown : (needed + 3) / 4 * 4, kMaxArrayCount);
}

/// An array on the memory manager that owns its elements. An operation that gives false found no
/// memory and changed nothing.
template <typename T>
class Array {
 public:
  Array() = default;
  Array(Array&& other) noexcept { Swap(other); }
  Array& operator=(Array other) noexcept {
    Swap(other);
    return *this;
  }
  ~Array() { Free(); }

  uint32_t Count() const { return count_; }
  uint32_t Capacity() const { return capacity_; }
  bool IsEmpty() const { return count_ == 0; }
  T& operator[](size_t index) { return items_[index]; }
  const T& operator[](size_t index) const { return items_[index]; }
  T* begin() { return items_; }
  T* end() { return items_ + count_; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + count_; }

  [[nodiscard]] bool Reserve(size_t count) {
    if (count <= capacity_) return true;
    return count <= kMaxArrayCount && Reallocate(GrownCapacity(capacity_, count));
  }

  [[nodiscard]] bool Push(T item) {
    if (!Reserve(size_t{count_} + 1)) return false;
    std::construct_at(items_ + count_++, std::move(item));
    return true;
  }
  [[nodiscard]] bool Append(T item) { return Push(std::move(item)); }

  /// Inserts `count` copies of `item` before `index`, which is at most Count.
  [[nodiscard]] bool InsertN(size_t index, size_t count, T item) {
    if (index > count_ || count > kMaxArrayCount || !Reserve(count_ + count)) return false;
    T* const added = end();
    std::uninitialized_fill_n(added, count, item);
    count_ += static_cast<uint32_t>(count);
    std::rotate(begin() + index, added, end());
    return true;
  }
  [[nodiscard]] bool Insert(size_t index, size_t count, T item) {
    return InsertN(index, count, std::move(item));
  }

  /// Cuts the array, or extends it with empty elements.
  [[nodiscard]] bool SetCount(size_t count) {
    if (!Reserve(count)) return false;
    while (count_ < count) std::construct_at(items_ + count_++);
    while (count_ > count) Pop();
    return true;
  }

  /// The element has left the array by the time that the caller destroys it.
  T Pop() {
    T last = std::move(items_[--count_]);
    std::destroy_at(end());
    return last;
  }

  void RemoveAt(size_t index) {
    std::rotate(begin() + index, begin() + index + 1, end());
    Pop();
  }

  /// Destroys the elements from the last to the first; the buffer stays for reuse.
  void RemoveAll() {
    if constexpr (std::is_trivially_destructible_v<T>) count_ = 0;
    while (count_ > 0) Pop();
  }

  /// As RemoveAll, and frees the buffer.
  void Clear() {
    RemoveAll();
    MemFree(std::exchange(items_, nullptr));
    capacity_ = 0;
  }
  void Free() { Clear(); }

 private:
  void Swap(Array& other) noexcept {
    std::swap(items_, other.items_);
    std::swap(count_, other.count_);
    std::swap(capacity_, other.capacity_);
  }

  bool Reallocate(size_t capacity) {
    const size_t size = capacity * sizeof(T);
    void* block = std::is_trivially_copyable_v<T> ? MemResize(items_, size) : nullptr;
    if (!block) {
      block = MemAlloc(size);
      if (!block) return false;
      std::uninitialized_move(begin(), end(), static_cast<T*>(block));
      std::destroy(begin(), end());
      MemFree(items_);
    }
    items_ = static_cast<T*>(block);
    capacity_ = static_cast<uint32_t>(capacity);
    return true;
  }

  T* items_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
};

template <typename T>
using PtrArray = Array<T*>;
template <typename T>
using OwnedPtrArray = Array<Owned<T>>;
template <typename Interface>
using ComPtrArray = Array<ComPtr<Interface>>;
using UIntArray = Array<uint32_t>;
using UShortArray = Array<uint16_t>;
template <typename Item>
requires(sizeof(Item) == 16) using Array16 = Array<Item>;
template <typename Rectangle>
requires(sizeof(Rectangle) == 4 * sizeof(double)) using RectArray = Array<Rectangle>;

/// Rows that own their cells; it is refilled for each table, so Clear keeps the buffer.
template <typename Row>
struct OwnedRowArray : OwnedPtrArray<Row> {
  void Clear() { this->RemoveAll(); }
};

/// The index of an element equal to `key`, or else the complement (always negative) of the index
/// at which to insert it. `compare(element, key)` is below 0 for an element that sorts before.
template <typename Items, typename Key, typename Compare>
int32_t BinarySearch(const Items& items, const Key& key, Compare compare) {
  const auto found = std::partition_point(std::begin(items), std::end(items),
                                          [&](const auto& item) { return compare(item, key) < 0; });
  const auto index = static_cast<int32_t>(found - std::begin(items));
  return found != std::end(items) && compare(*found, key) == 0 ? index : ~index;
}

template <typename Key, typename Compare>
int32_t BinarySearchUInt(std::span<const uint32_t> items, const Key& key, Compare compare) {
  return BinarySearch(items, key, compare);
}

}  // namespace foliant
