#pragma once

// A registry that lives as long as the process. It starts with the MIME types of file_types.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_error.h"

namespace foliant::platform {

enum class RegistryType : uint32_t { String = 1, ExpandString = 2, Binary = 3, Dword = 4 };

struct RegistryValue {
  RegistryType type = RegistryType::Binary;
  std::vector<std::byte> data;

  /// UTF-16 with its terminating zero.
  static RegistryValue FromText(std::u16string_view text, RegistryType type = RegistryType::String);
};

/// Names a key, which need not exist. Names ignore case.
class RegistryKey {
 public:
  static RegistryKey ClassesRoot() { return RegistryKey(u"CLASSES\\"); }
  static RegistryKey CurrentUser() { return RegistryKey(u"USER\\"); }

  /// `path` has backslashes between its levels; an empty one names this key.
  RegistryKey SubKey(std::u16string_view path) const;

  /// Creates the key when it is missing.
  void SetValue(std::u16string_view name, RegistryValue value) const;
  SystemError QueryValue(std::u16string_view name, RegistryValue& value) const;
  /// Removes the key with its values and all keys below it.
  SystemError DeleteTree() const;

 private:
  explicit RegistryKey(std::u16string path) : path_(std::move(path)) {}

  /// In capitals, with a backslash after each level.
  std::u16string path_;
};

}  // namespace foliant::platform
