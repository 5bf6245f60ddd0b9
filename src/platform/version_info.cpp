#include "platform/version_info.h"

#include "platform/resource.h"
#include "platform/unicode.h"

namespace foliant::platform {

VersionInfo::VersionInfo(std::string_view resource) : text_(u"\n" + ToUtf16(resource)) {}

std::optional<VersionInfo> VersionInfo::FromFile(std::u16string_view path) {
  const auto resource = ReadFileResource(path, "VERSION", 1);
  if (!resource) return std::nullopt;
  return VersionInfo(*resource);
}

std::optional<std::u16string_view> VersionInfo::Query(std::u16string_view valuePath) const {
  const std::u16string lineStart = u"\n" + std::u16string(valuePath) + u"=";
  const size_t found = text_.find(lineStart);
  if (found == std::u16string::npos) return std::nullopt;
  const auto rest = std::u16string_view(text_).substr(found + lineStart.size());
  return rest.substr(0, rest.find(u'\n'));
}

}  // namespace foliant::platform
