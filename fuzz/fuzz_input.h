#pragma once

// What the fuzz targets share: the entry that libFuzzer calls, a reader that cuts its bytes into
// the values a target needs, and a check that stops the run where a result is plainly wrong.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace foliant::fuzz {

/// Aborts, which libFuzzer reports as a finding, unless `holds`.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

/// Takes values from the front of the input. What has run out reads as zero or as empty.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  template <typename Value>
  requires std::is_trivially_copyable_v<Value> Value Take() {
    Value value{};
    const size_t size = std::min(sizeof(Value), rest_.size());
    std::memcpy(&value, rest_.data(), size);
    rest_.remove_prefix(size);
    return value;
  }

  /// The bytes up to the next NUL, which is dropped, or to the end.
  std::string_view TakeBytes() {
    const std::string_view bytes = rest_.substr(0, rest_.find('\0'));
    rest_.remove_prefix(std::min(bytes.size() + 1, rest_.size()));
    return bytes;
  }

  /// UTF-16 units, two bytes each with the low one first, up to the next 0 unit or to the end.
  std::u16string TakeUnits() {
    std::u16string units;
    while (rest_.size() >= 2) {
      const auto unit = static_cast<char16_t>(static_cast<uint8_t>(rest_[0]) |
                                              static_cast<uint8_t>(rest_[1]) << 8);
      rest_.remove_prefix(2);
      if (unit == 0) break;
      units += unit;
    }
    return units;
  }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace foliant::fuzz
