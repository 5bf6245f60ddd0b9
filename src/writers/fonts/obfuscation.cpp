#include "writers/fonts/obfuscation.h"

#include <algorithm>

#include "platform/guid.h"

namespace foliant {
namespace {

/// The bytes that the key's text denotes, from its last pair of digits to its first.
std::array<uint8_t, 16> MaskOf(const GUID& key) {
  std::array<uint8_t, 16> mask{};
  uint64_t front = uint64_t{key.data1} << 32 | uint64_t{key.data2} << 16 | key.data3;
  for (auto* byte = std::ranges::reverse_copy(key.data4, mask.begin()).out; byte != mask.end();
       ++byte, front >>= 8) {
    *byte = static_cast<uint8_t>(front);
  }
  return mask;
}

}  // namespace

HRESULT ObfuscateFont(std::span<char> program, GUID& key) {
  if (program.size() < kObfuscatedSize) return E_INVALIDARG;
  RETURN_IF_FAILED(platform::CreateGuid(key));
  const auto mask = MaskOf(key);
  for (size_t i = 0; i < kObfuscatedSize; ++i)
    program[i] = static_cast<char>(program[i] ^ mask[i % mask.size()]);
  return S_OK;
}

}  // namespace foliant
