#include "platform/guid.h"

#include <unistd.h>

#include <cstdio>

#include "platform/system_error.h"
#include "platform/unicode.h"

namespace foliant::platform {

HRESULT CreateGuid(GUID& guid) {
  if (getentropy(&guid, sizeof guid) != 0) return LastErrorResult();
  guid.data3 = (guid.data3 & 0x0FFF) | 0x4000;    // version: random
  guid.data4[0] = (guid.data4[0] & 0x3F) | 0x80;  // variant: RFC 4122
  return S_OK;
}

std::u16string GuidText(const GUID& guid) {
  const auto& tail = guid.data4;
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                guid.data1, guid.data2, guid.data3, tail[0], tail[1], tail[2], tail[3], tail[4],
                tail[5], tail[6], tail[7]);
  return ToUtf16(text.data());
}

}  // namespace foliant::platform
