/*
 * Keeps registry values in one process-wide sorted map, under the key's path and the value's name.
 * A RegistryKey holds just a path and looks it up under one lock, so a key appears with its first
 * value and vanishes with its last. Names are put in capitals before they reach the map, which
 * makes its exact comparison ignore case.
 */
#include "platform/registry.h"

#include <map>
#include <mutex>
#include <span>

#include "platform/file_types.h"
#include "platform/path_helpers.h"

namespace foliant::platform {
namespace {

/// By the path of the key and the name of the value. A key exists while a value lies in or below
/// it.
using Values = std::map<std::pair<std::u16string, std::u16string>, RegistryValue>;

Values InitialValues() {
  Values values;
  for (const FileType& type : kFileTypes) {
    const auto key = u"CLASSES\\MIME\\DATABASE\\CONTENT TYPE\\" + CharUpper(type.mimeType);
    values[{key + u'\\', u"EXTENSION"}] = RegistryValue::FromText(type.extension);
  }
  return values;
}

std::mutex valuesLock;

// Filled on the first call. The reference outlives the call, so callers hold valuesLock for as
// long as they use it.
Values& AllValues() {
  static Values values = InitialValues();
  return values;
}

}  // namespace

RegistryValue RegistryValue::FromText(std::u16string_view text, RegistryType type) {
  const auto bytes = std::as_bytes(std::span(text));
  RegistryValue value{type, {bytes.begin(), bytes.end()}};
  // The added bytes are zero: "ab" takes 4 + 2 = 6 bytes.
  value.data.resize(bytes.size() + sizeof(char16_t));
  return value;
}

RegistryKey RegistryKey::SubKey(std::u16string_view path) const {
  std::u16string whole = path_ + CharUpper(path);
  // An empty `path` adds nothing here, since path_ already ends in a backslash.
  if (!whole.ends_with(u'\\')) whole += u'\\';
  return RegistryKey(std::move(whole));
}

void RegistryKey::SetValue(std::u16string_view name, RegistryValue value) const {
  const std::scoped_lock lock(valuesLock);
  AllValues()[{path_, CharUpper(name)}] = std::move(value);
}

SystemError RegistryKey::QueryValue(std::u16string_view name, RegistryValue& value) const {
  const std::scoped_lock lock(valuesLock);
  const auto found = AllValues().find({path_, CharUpper(name)});
  if (found == AllValues().end()) return SystemError::FileNotFound;
  value = found->second;
  return SystemError::None;
}

SystemError RegistryKey::DeleteTree() const {
  const std::scoped_lock lock(valuesLock);
  const size_t removed = std::erase_if(
      AllValues(), [this](const auto& entry) { return entry.first.first.starts_with(path_); });
  return removed > 0 ? SystemError::None : SystemError::FileNotFound;
}

}  // namespace foliant::platform
