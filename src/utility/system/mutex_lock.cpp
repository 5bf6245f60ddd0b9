#include "utility/system/mutex_lock.h"

#include "utility/text/utf.h"

namespace foliant {

bool CreateNamedMutex(platform::NamedMutex& slot, std::u16string_view name) {
  slot = platform::NamedMutex::Create(ToUtf8(name));
  return slot.IsOpen();
}

MutexLock::MutexLock(platform::NamedMutex& slot)
    : mutex_(slot.Detach()), slot_(&slot), locked_(mutex_.Enter()) {}

MutexLock::~MutexLock() {
  if (locked_) mutex_.Leave();
  if (slot_) *slot_ = std::move(mutex_);
}

}  // namespace foliant
