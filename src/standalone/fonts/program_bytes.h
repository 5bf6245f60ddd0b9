#pragma once

// The bytes of the tables of a font program.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace foliant::standalone {

/// Big-endian numbers, as every table has them.
class Bytes {
 public:
  template <typename Number>
  Bytes& Put(Number value) {
    for (int shift = 8 * (static_cast<int>(sizeof(Number)) - 1); shift >= 0; shift -= 8)
      data_ += static_cast<char>(static_cast<uint64_t>(value) >> shift);
    return *this;
  }
  Bytes& Append(std::string_view bytes) {
    data_ += bytes;
    return *this;
  }
  void PadToFour() { data_.resize((data_.size() + 3) & ~size_t{3}, '\0'); }
  size_t Size() const { return data_.size(); }
  std::string Take() { return std::move(data_); }
  const std::string& View() const { return data_; }

 private:
  std::string data_;
};

}  // namespace foliant::standalone
