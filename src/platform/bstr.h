#pragma once

#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

namespace foliant {

/// NUL-terminated text with its length in front, which any module of the process may free.
using BSTR = char16_t*;

/// Null when memory is short. A null `text` gives `length` zero units.
BSTR SysAllocStringLen(const char16_t* text, uint32_t length);
void SysFreeString(BSTR text);
uint32_t SysStringLen(const char16_t* text);

/// Owns a BSTR. Null reads as the empty text.
class Bstr {
 public:
  Bstr() = default;
  /// Throws std::bad_alloc.
  explicit Bstr(std::u16string_view text);
  Bstr(Bstr&& other) noexcept : text_(other.Detach()) {}
  ~Bstr() { SysFreeString(text_); }

  Bstr& operator=(Bstr other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }

  BSTR Get() const { return text_; }
  std::u16string_view View() const { return {text_ ? text_ : u"", SysStringLen(text_)}; }

  /// Hands the text to the caller.
  [[nodiscard]] BSTR Detach() { return std::exchange(text_, nullptr); }

  /// An out-parameter; what was held is freed first.
  BSTR* Put() {
    SysFreeString(Detach());
    return &text_;
  }

 private:
  BSTR text_ = nullptr;
};

}  // namespace foliant
