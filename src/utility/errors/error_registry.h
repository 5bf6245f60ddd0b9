#pragma once

#include <cstdint>
#include <span>

#include "platform/sync.h"
#include "utility/memory/array.h"

namespace foliant {

struct [[gnu::packed]] ErrorMessageEntry {
  uint32_t number;
  const char* text;
};

/// The registry keeps only the address of a table or a name.
using ErrorMessageTable = std::span<const ErrorMessageEntry>;

struct ErrorSubsystemRecord {
  uint32_t id = 0;
  ErrorMessageTable table;
  const char* name = nullptr;
};

/// The first entry with that number, or null.
const ErrorMessageEntry* FindErrorEntry(ErrorMessageTable table, uint32_t number);

/// The subsystems that have names and messages, the built-in ones among them. Safe for any thread.
class ErrorRegistry {
 public:
  /// This module's registry. It outlives every static object that uses it while being made.
  static ErrorRegistry& Instance();

  /// An id that is present keeps its first record.
  void Register(const ErrorSubsystemRecord& record);
  void Unregister(uint32_t id);

  /// Null for a subsystem that is not registered.
  const char* FindName(uint32_t id);
  /// From the subsystem's own table, else from the common one; null when neither has the number.
  const char* FindMessage(uint32_t id, uint32_t number);

  /// The language that the system's texts are asked for in; 0 leaves it to the system.
  std::atomic<uint32_t> language = 0;

 private:
  void AddBuiltIns();
  void Add(const ErrorSubsystemRecord& record);
  int32_t Search(uint32_t id) const;
  ErrorSubsystemRecord Find(uint32_t id);

  platform::CriticalSection lock_;
  /// Sorted by id.
  Array<ErrorSubsystemRecord> records_;
  bool builtInsPending_ = true;
};

void RegisterErrorSubsystem(uint32_t id, ErrorMessageTable table, const char* name);
void UnregisterErrorSubsystem(uint32_t id);
void SetErrorLanguage(uint32_t language);

/// Keeps a subsystem registered; as a static object, from the module's load to its unload.
class ErrorSubsystemRegistration {
 public:
  ErrorSubsystemRegistration(uint32_t id, ErrorMessageTable table, const char* name) : id_(id) {
    RegisterErrorSubsystem(id, table, name);
  }
  ErrorSubsystemRegistration(const ErrorSubsystemRegistration&) = delete;
  ErrorSubsystemRegistration& operator=(const ErrorSubsystemRegistration&) = delete;
  ~ErrorSubsystemRegistration() { UnregisterErrorSubsystem(id_); }

 private:
  uint32_t id_;
};

}  // namespace foliant
