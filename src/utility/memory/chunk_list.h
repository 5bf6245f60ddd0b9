#pragma once

#include <utility>

#include "utility/memory/heap_layout.h"

namespace foliant {

/// The chunks of one size class, pool or medium, ordered by sequence number. Requests go to the
/// earliest chunk with room, so that later ones drain and can be released.
template <typename Chunk>
class ChunkList {
 public:
  template <size_t ClassCount>
  ChunkList(ChunkLists<Chunk, ClassCount>& lists, size_t classIndex)
      : first_(lists.first[classIndex]),
        current_(lists.current[classIndex]),
        spare_(lists.spare[classIndex]) {}

  Chunk* Current() const { return current_; }

  Chunk* Last() const {
    Chunk* last = first_;
    while (last && last->next) last = last->next;
    return last;
  }

  void Append(Chunk& chunk) {
    Chunk* const last = Last();
    chunk.previous = last;
    chunk.sequence = last ? last->sequence + 1 : 0;
    (last ? last->next : first_) = &chunk;
    current_ = &chunk;
  }

  /// To be called when `chunk`, the current one, has served a request.
  void NoteTaken(Chunk& chunk) {
    if (spare_ == &chunk) spare_ = nullptr;
    if (IsFull(chunk)) MoveCurrentPast(chunk);
  }

  /// To be called when `chunk` has got a block back. Gives a chunk to release, or null.
  [[nodiscard]] Chunk* NoteGivenBack(Chunk& chunk) {
    const bool entirelyFree = chunk.freeDepth == chunk.handedOut;
    if (!current_ || (!entirelyFree && chunk.sequence < current_->sequence)) current_ = &chunk;
    if (!entirelyFree) return nullptr;

    Chunk* surplus = &chunk;
    if (!spare_ || chunk.sequence < spare_->sequence) std::swap(surplus, spare_);
    return surplus ? Unlink(*surplus) : nullptr;
  }

  /// Gives the spare chunk to release, unless it is the first.
  [[nodiscard]] Chunk* TakeSpare() {
    return spare_ && spare_ != first_ ? Unlink(*std::exchange(spare_, nullptr)) : nullptr;
  }

  /// Empties the list and gives its first chunk, which still links to the others.
  [[nodiscard]] Chunk* TakeAll() {
    current_ = spare_ = nullptr;
    return std::exchange(first_, nullptr);
  }

 private:
  static bool IsFull(const Chunk& chunk) {
    return chunk.freeDepth == 0 && chunk.handedOut == chunk.capacity;
  }

  void MoveCurrentPast(const Chunk& chunk) {
    Chunk* next = chunk.next;
    while (next && IsFull(*next)) next = next->next;
    current_ = next ? next : spare_;
  }

  /// `chunk` is never the first.
  Chunk* Unlink(Chunk& chunk) {
    if (current_ == &chunk) MoveCurrentPast(chunk);
    chunk.previous->next = chunk.next;
    if (chunk.next) chunk.next->previous = chunk.previous;
    return &chunk;
  }

  Chunk*& first_;
  Chunk*& current_;
  Chunk*& spare_;
};

}  // namespace foliant
