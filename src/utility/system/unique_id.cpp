#include "utility/system/unique_id.h"

#include <array>
#include <bit>

#include "platform/guid.h"
#include "utility/text/format.h"

namespace foliant {
namespace {

U16String Hexadecimal(std::u16string_view pattern, const GUID& guid) {
  uint64_t tail = 0;
  for (const uint8_t byte : guid.data4) tail = tail << 8 | byte;
  return Format(pattern, guid.data1, guid.data2, guid.data3, tail);
}

U16String Base64(const GUID& guid) {
  constexpr std::u16string_view kAlphabet =
      u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_#";
  U16String text;
  uint32_t bits = 0;
  int waiting = 0;
  for (const uint8_t byte : std::bit_cast<std::array<uint8_t, 16>>(guid)) {
    bits = bits << 8 | byte;
    for (waiting += 8; waiting >= 6; waiting -= 6) text += kAlphabet[(bits >> (waiting - 6)) % 64];
  }
  text += kAlphabet[(bits << (6 - waiting)) % 64];
  return text;
}

U16String Base85(const GUID& guid) {
  U16String text;
  for (const uint32_t word : std::bit_cast<std::array<uint32_t, 4>>(guid)) {
    if (word == 0) {
      text += u'z';
      continue;
    }
    for (uint32_t place = 85 * 85 * 85 * 85; place > 0; place /= 85) {
      text += static_cast<char16_t>(u'!' + word / place % 85);
    }
  }
  return text;
}

}  // namespace

U16String FormatUniqueId(const GUID& guid, IdForm form) {
  if (form == IdForm::Hexadecimal) return Hexadecimal(u"%.8x-%.4x-%.4x-%.16llx", guid);
  return form == IdForm::Base64 ? Base64(guid) : Base85(guid);
}

U16String NewUniqueId(IdForm form) {
  GUID guid;
  return Succeeded(platform::CreateGuid(guid)) ? FormatUniqueId(guid, form) : U16String();
}

U16String NewGuidText() {
  GUID guid;
  if (Failed(platform::CreateGuid(guid))) return {};
  return Hexadecimal(u"{%.8X-%.4X-%.4X-%.16llX}", guid);
}

}  // namespace foliant
