#include "utility/system/registry_values.h"

#include <algorithm>
#include <span>

namespace foliant {

using platform::RegistryKey;
using platform::RegistryType;
using platform::SystemError;

SystemError DeleteRegistryTree(const RegistryKey& key, std::u16string_view subKey) {
  return key.SubKey(subKey).DeleteTree();
}

SystemError QueryRegistryString(const RegistryKey& key, std::u16string_view name, U16String& text) {
  text.clear();
  platform::RegistryValue value;
  if (const SystemError error = key.QueryValue(name, value); error != SystemError::None) {
    return error;
  }
  if (value.type != RegistryType::String && value.type != RegistryType::ExpandString) {
    return SystemError::InvalidData;
  }
  // One unit can only be the terminating zero; a longer value may lack that.
  const size_t units = value.data.size() / sizeof(char16_t);
  if (units < 2) return SystemError::None;
  text.resize(units);
  const auto bytes = std::as_writable_bytes(std::span(text));
  std::copy_n(value.data.begin(), bytes.size(), bytes.begin());
  text.resize(std::min(text.find(u'\0'), units));
  return SystemError::None;
}

U16String GetExtensionForMimeType(std::u16string_view mimeType) {
  const RegistryKey types = RegistryKey::ClassesRoot().SubKey(u"MIME\\Database\\Content Type");
  U16String extension;
  if (!mimeType.empty()) QueryRegistryString(types.SubKey(mimeType), u"Extension", extension);
  return extension;
}

}  // namespace foliant
