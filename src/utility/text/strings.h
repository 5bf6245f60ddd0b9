#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/printf.h"

namespace foliant {

/// The view of a text that comes with a length: a negative one means up to the NUL. Null is empty.
template <typename Unit>
constexpr std::basic_string_view<Unit> TextView(const Unit* text, int32_t length = -1) {
  if (!text) return {};
  if (length < 0) return text;
  return {text, static_cast<size_t>(length)};
}

/// NUL-terminated text on the memory manager. An operation that gives false found no memory and
/// changed nothing; the constructors and copies throw std::bad_alloc instead. Any operation may be
/// given the string's own text.
template <typename Unit>
class BasicString {
 public:
  using Text = std::basic_string_view<Unit>;

  /// Lengths also travel as signed 32-bit numbers.
  static constexpr size_t kMaxLength = INT32_MAX;

  BasicString() = default;
  explicit BasicString(Text text);
  BasicString(const BasicString& other) : BasicString(other.View()) {}
  BasicString(BasicString&& other) noexcept { Swap(other); }
  BasicString& operator=(BasicString other) noexcept {
    Swap(other);
    return *this;
  }
  ~BasicString() { Free(); }

  uint32_t Length() const { return length_; }
  /// The units that the buffer holds beside the NUL.
  uint32_t Capacity() const { return capacity_; }
  bool IsEmpty() const { return length_ == 0; }
  /// Never null.
  const Unit* CStr() const { return buffer_ ? buffer_ : &kNul; }
  Text View() const { return {CStr(), length_}; }
  operator Text() const { return View(); }
  /// The text, for writing in place.
  std::span<Unit> Units() { return {buffer_, length_}; }
  Unit operator[](size_t index) const { return CStr()[index]; }

  /// The same length, and the same text up to the first NUL.
  bool Equals(const BasicString& other) const;
  bool operator==(Text other) const { return View() == other; }
  bool operator==(const BasicString& other) const { return View() == other.View(); }

  /// Takes a buffer of the exact size; an empty text frees the buffer.
  bool Assign(Text text);
  /// Units that this adds hold anything. The buffer never shrinks.
  bool SetLength(size_t length);
  void Free();

  bool Append(Text text) { return AppendEx(text, true); }
  bool AppendString(const BasicString& other) { return Append(other); }
  bool AppendRepeated(Unit unit, size_t count);
  /// With `round`, a buffer that must grow does so in steps of 32 units, else exactly.
  bool AppendEx(Text text, bool round);
  /// Makes room for a text of `length` units.
  bool Grow(size_t length, bool round);
  bool ReserveTotal(size_t length) { return Grow(length, true); }
  /// Makes room for `added` units more.
  bool Reserve(size_t added, bool round);

  /// Replaces the text as platform::Printf formats it; false also for an error in the format.
  template <typename... Arguments>
  bool Format(Text format, const Arguments&... arguments) {
    const std::array<platform::FormatArgument, sizeof...(Arguments)> list{arguments...};
    return FormatList(format, list);
  }
  bool FormatList(Text format, platform::FormatArguments arguments);

  /// Removes tabs, line breaks and blanks from both ends.
  void Trim();
  /// Removes trailing white space, though never the first unit, and ends the text with one '.'.
  bool EndWithPeriod();

  // WideString only.

  bool AssignFromAnsi(std::string_view text);
  /// Without a byte-order mark. False, with `out` empty, also for an empty text.
  bool ToUtf8(BasicString<char>& out) const;
  /// As WideToAnsiText and WideToUtf8Text.
  bool ToAnsiText(BasicString<char>& out) const;
  bool ToUtf8Text(BasicString<char>& out) const;

  // NarrowString only; they convert to the ANSI code page.

  bool AssignFromWide(std::u16string_view text);
  bool AssignFromWideZ(const char16_t* text);
  bool AppendFromWide(std::u16string_view text);

 private:
  static constexpr Unit kNul = 0;

  void Swap(BasicString& other) noexcept {
    std::swap(buffer_, other.buffer_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
  }
  bool Holds(const Unit* unit) const;
  bool Reallocate(size_t capacity);
  bool SetExactLength(size_t length);
  void EndAt(size_t length);

  Unit* buffer_ = nullptr;
  uint32_t length_ = 0;
  uint32_t capacity_ = 0;
};

/// UTF-16 text.
using WideString = BasicString<char16_t>;
/// 8-bit text: the ANSI code page or UTF-8.
using NarrowString = BasicString<char>;

template <>
bool WideString::AssignFromAnsi(std::string_view text);
template <>
bool WideString::ToUtf8(NarrowString& out) const;
template <>
bool WideString::ToAnsiText(NarrowString& out) const;
template <>
bool WideString::ToUtf8Text(NarrowString& out) const;
template <>
bool NarrowString::AssignFromWide(std::u16string_view text);
template <>
bool NarrowString::AssignFromWideZ(const char16_t* text);
template <>
bool NarrowString::AppendFromWide(std::u16string_view text);

extern template class BasicString<char16_t>;
extern template class BasicString<char>;

}  // namespace foliant
