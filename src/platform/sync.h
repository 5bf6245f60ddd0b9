#pragma once

// Locks, and objects that the modules of one process find by name.

#include <sys/single_threaded.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace foliant::platform {

/// A re-entrant lock that needs neither set-up nor clean-up, so it may be static or lie in shared
/// memory. The way through a free lock is inline: the memory manager takes it for every block.
class CriticalSection {
 public:
  /// A thread that finds the lock taken looks again `spinCount` times before it sleeps.
  constexpr explicit CriticalSection(uint32_t spinCount = 0) : spinCount_(spinCount) {}

  void Enter() {
    const void* const thread = __builtin_thread_pointer();
    if (owner_.load(std::memory_order_relaxed) != thread) {
      if (!TryTake()) Wait();
      owner_.store(thread, std::memory_order_relaxed);
    }
    ++depth_;
  }

  void Leave() {
    if (--depth_ != 0) return;
    owner_.store(nullptr, std::memory_order_relaxed);
    if (__libc_single_threaded) {
      state_.store(State::Free, std::memory_order_relaxed);
    } else if (state_.exchange(State::Free, std::memory_order_release) == State::Awaited) {
      Wake();
    }
  }

 private:
  enum class State : uint32_t { Free, Taken, Awaited };

  bool TryTake() {
    if (__libc_single_threaded) {
      state_.store(State::Taken, std::memory_order_relaxed);
      return true;
    }
    State expected = State::Free;
    return state_.compare_exchange_strong(expected, State::Taken, std::memory_order_acquire);
  }
  void Wait();
  void Wake();

  std::atomic<State> state_ = State::Free;
  uint32_t depth_ = 0;
  std::atomic<const void*> owner_ = nullptr;
  uint32_t spinCount_;
};

/// Holds a CriticalSection or a NamedMutex until the end of the scope.
template <typename Lock>
class [[nodiscard]] ScopedLock {
 public:
  explicit ScopedLock(Lock& lock) : lock_(lock) { lock_.Enter(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  ~ScopedLock() { lock_.Leave(); }

 private:
  Lock& lock_;
};

/// Lives as long as a handle to it is open. Mutexes and mappings share one space of names.
struct NamedObject;

/// Owns a handle to a named object; it is empty when the object could not be had.
class NamedHandle {
 public:
  NamedHandle() = default;
  /// Takes over what Detach gave, in this module or another.
  explicit NamedHandle(NamedObject* object) : object_(object) {}
  NamedHandle(NamedHandle&& other) noexcept : object_(other.Detach()) {}
  NamedHandle& operator=(NamedHandle&& other) noexcept {
    const NamedHandle old(std::exchange(object_, other.Detach()));
    return *this;
  }
  ~NamedHandle();

  bool IsOpen() const { return object_ != nullptr; }
  [[nodiscard]] NamedObject* Detach() { return std::exchange(object_, nullptr); }

 protected:
  NamedObject* object_ = nullptr;
};

/// A re-entrant mutex.
class NamedMutex : public NamedHandle {
 public:
  using NamedHandle::NamedHandle;

  /// Opens the mutex, or creates it unowned. An empty name always gives a new one.
  static NamedMutex Create(std::string_view name);

  /// Waits without a time limit; false when the handle is empty.
  bool Enter();
  void Leave();
};

/// Memory that every handle of the same name sees at the same address.
class NamedMapping : public NamedHandle {
 public:
  using NamedHandle::NamedHandle;

  /// Opens the mapping, or creates it filled with zeros. One that is too small is not opened.
  static NamedMapping Create(std::string_view name, size_t size);

  /// Null when the handle is empty.
  void* View() const;
};

}  // namespace foliant::platform
