#include "utility/errors/error_registry.h"

#include "utility/errors/built_in_messages.h"

namespace foliant {

const ErrorMessageEntry* FindErrorEntry(ErrorMessageTable table, uint32_t number) {
  for (const ErrorMessageEntry& entry : table) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

ErrorRegistry& ErrorRegistry::Instance() {
  static ErrorRegistry registry;
  return registry;
}

void ErrorRegistry::Register(const ErrorSubsystemRecord& record) {
  const platform::ScopedLock lock(lock_);
  AddBuiltIns();
  Add(record);
}

void ErrorRegistry::Unregister(uint32_t id) {
  const platform::ScopedLock lock(lock_);
  if (const int32_t index = Search(id); index >= 0) records_.RemoveAt(index);
}

const char* ErrorRegistry::FindName(uint32_t id) { return Find(id).name; }

const char* ErrorRegistry::FindMessage(uint32_t id, uint32_t number) {
  const platform::ScopedLock lock(lock_);
  const ErrorMessageEntry* entry = FindErrorEntry(Find(id).table, number);
  if (!entry) entry = FindErrorEntry(kCommonMessages, number);
  return entry ? entry->text : nullptr;
}

void ErrorRegistry::AddBuiltIns() {
  if (!builtInsPending_ || !records_.Reserve(std::size(kBuiltInSubsystems))) return;
  builtInsPending_ = false;
  for (const ErrorSubsystemRecord& record : kBuiltInSubsystems) Add(record);
}

void ErrorRegistry::Add(const ErrorSubsystemRecord& record) {
  // Without memory the subsystem's codes are still described, by their numbers.
  const int32_t index = Search(record.id);
  if (index < 0) static_cast<void>(records_.InsertN(~index, 1, record));
}

int32_t ErrorRegistry::Search(uint32_t id) const {
  return BinarySearch(records_, id, [](const auto& record, uint32_t key) {
    return int64_t{record.id} - int64_t{key};
  });
}

ErrorSubsystemRecord ErrorRegistry::Find(uint32_t id) {
  const platform::ScopedLock lock(lock_);
  AddBuiltIns();
  const int32_t index = Search(id);
  return index >= 0 ? records_[index] : ErrorSubsystemRecord{};
}

void RegisterErrorSubsystem(uint32_t id, ErrorMessageTable table, const char* name) {
  ErrorRegistry::Instance().Register({id, table, name});
}

void UnregisterErrorSubsystem(uint32_t id) { ErrorRegistry::Instance().Unregister(id); }

void SetErrorLanguage(uint32_t language) { ErrorRegistry::Instance().language = language; }

}  // namespace foliant
