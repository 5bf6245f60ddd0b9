#include "utility/system/resources.h"

#include "platform/resource.h"

namespace foliant {
namespace {

/// This library is linked into each module, so the address of this tells which one is asking.
const char kInThisModule = 0;

}  // namespace

std::optional<std::string_view> FindOwnResource(std::string_view type, uint16_t id) {
  return platform::FindResource(&kInThisModule, type, id);
}

std::optional<String> LoadXmlResource(const void* module, uint16_t id) {
  const auto bytes = platform::FindResource(module, "XML", id);
  if (!bytes) return std::nullopt;
  return String(*bytes);
}

std::optional<String> LoadXmlResource(uint16_t id) { return LoadXmlResource(&kInThisModule, id); }

}  // namespace foliant
