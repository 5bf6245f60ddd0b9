#pragma once

#include <string_view>
#include <utility>

#include "platform/sync.h"

namespace foliant {

/// Opens the mutex of that name, or creates it unowned, into `slot`.
bool CreateNamedMutex(platform::NamedMutex& slot, std::u16string_view name);

inline void CloseHandleSlot(platform::NamedHandle& slot) { slot = {}; }

/// Waits for a mutex without a time limit and holds it until the end of the scope. An empty handle
/// is not waited for.
class [[nodiscard]] MutexLock {
 public:
  /// Owns the handle, and closes it at the end.
  explicit MutexLock(platform::NamedMutex&& mutex)
      : mutex_(std::move(mutex)), locked_(mutex_.Enter()) {}
  /// Borrows the handle: `slot` is empty until the lock ends.
  explicit MutexLock(platform::NamedMutex& slot);
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  ~MutexLock();

  bool IsLocked() const { return locked_; }

 private:
  platform::NamedMutex mutex_;
  platform::NamedMutex* slot_ = nullptr;
  bool locked_ = false;
};

}  // namespace foliant
