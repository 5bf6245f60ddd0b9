#include "utility/system/mutex_lock.h"

#include "utility/text/utf.h"

namespace foliant {

bool CreateNamedMutex(platform::NamedMutex& slot, std::u16string_view name) {
  slot = platform::NamedMutex::Create(ToUtf8(name));
  return slot.IsOpen();
}

MutexLock::MutexLock(platform::NamedMutex& slot) : MutexLock(std::move(slot)) { slot_ = &slot; }

MutexLock::~MutexLock() {
  if (locked_) mutex_.Leave();
  if (slot_) *slot_ = std::move(mutex_);
}

}  // namespace foliant
