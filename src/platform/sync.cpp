#include "platform/sync.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace foliant::platform {

struct NamedObject {
  std::string name;
  std::vector<std::byte> memory;  ///< Empty for a mutex.
  CriticalSection mutex{0};
  size_t handles = 1;
  NamedObject* next = nullptr;
};

namespace {

// Neither has a destructor: modules close their handles at any point of the process's exit.
constinit CriticalSection objectsLock;
constinit NamedObject* firstObject = nullptr;

NamedObject* OpenObject(std::string_view name, size_t size) {
  const ScopedLock lock(objectsLock);
  for (NamedObject* object = firstObject; object && !name.empty(); object = object->next) {
    if (object->name != name) continue;
    if (object->memory.empty() != (size == 0) || object->memory.size() < size) return nullptr;
    ++object->handles;
    return object;
  }
  try {
    auto object = std::make_unique<NamedObject>();
    object->name = name;
    object->memory.resize(size);
    object->next = firstObject;
    return firstObject = object.release();
  } catch (const std::exception&) {
    return nullptr;
  }
}

void CloseObject(NamedObject& object) {
  const ScopedLock lock(objectsLock);
  if (--object.handles != 0) return;
  const std::unique_ptr<NamedObject> last(&object);
  NamedObject** link = &firstObject;
  while (*link != &object) link = &(*link)->next;
  *link = object.next;
}

}  // namespace

void CriticalSection::Wait() {
  for (uint32_t spin = 0; spin < spinCount_; ++spin) {
    if (state_.load(std::memory_order_relaxed) == State::Free && TryTake()) return;
  }
  while (state_.exchange(State::Awaited, std::memory_order_acquire) != State::Free) {
    syscall(SYS_futex, &state_, FUTEX_WAIT_PRIVATE, static_cast<uint32_t>(State::Awaited), nullptr);
  }
}

void CriticalSection::Wake() { syscall(SYS_futex, &state_, FUTEX_WAKE_PRIVATE, 1); }

NamedHandle::~NamedHandle() {
  if (object_) CloseObject(*object_);
}

NamedMutex NamedMutex::Create(std::string_view name) { return NamedMutex(OpenObject(name, 0)); }

bool NamedMutex::Enter() {
  if (object_) object_->mutex.Enter();
  return IsOpen();
}

void NamedMutex::Leave() {
  if (object_) object_->mutex.Leave();
}

NamedMapping NamedMapping::Create(std::string_view name, size_t size) {
  return NamedMapping(size ? OpenObject(name, size) : nullptr);
}

void* NamedMapping::View() const { return object_ ? object_->memory.data() : nullptr; }

}  // namespace foliant::platform
