#include "utility/text/strings.h"

#include <algorithm>
#include <functional>

#include "utility/memory/containers.h"
#include "utility/text/utf.h"

namespace foliant {
namespace {

constexpr size_t kGrowthStep = 32;
/// A formatted text up to this length is printed only once.
constexpr size_t kShortText = 256;

constexpr bool IsBlank(char16_t unit) {
  return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
}

}  // namespace

template <typename Unit>
BasicString<Unit>::BasicString(Text text) {
  RequireMemory(Assign(text));
}

template <typename Unit>
bool BasicString<Unit>::Holds(const Unit* unit) const {
  return buffer_ && !std::less<>()(unit, buffer_) && !std::less<>()(buffer_ + length_, unit);
}

template <typename Unit>
bool BasicString<Unit>::Reallocate(size_t capacity) {
  if (capacity > kMaxLength) return false;
  void* block = MemRealloc(buffer_, (capacity + 1) * sizeof(Unit));
  if (!block) return false;
  buffer_ = static_cast<Unit*>(block);
  capacity_ = static_cast<uint32_t>(capacity);
  EndAt(std::min(length_, capacity_));
  return true;
}

template <typename Unit>
void BasicString<Unit>::EndAt(size_t length) {
  length_ = static_cast<uint32_t>(length);
  if (buffer_) buffer_[length] = 0;
}

template <typename Unit>
bool BasicString<Unit>::SetExactLength(size_t length) {
  if (length == 0) Free();
  if (length != capacity_ && !Reallocate(length)) return false;
  EndAt(length);
  return true;
}

template <typename Unit>
bool BasicString<Unit>::Equals(const BasicString& other) const {
  return length_ == other.length_ && Text(CStr()) == Text(other.CStr());
}

template <typename Unit>
bool BasicString<Unit>::Assign(Text text) {
  if (!text.empty() && Holds(text.data())) {
    text = View().substr(text.data() - buffer_, text.size());
    Text::traits_type::move(buffer_, text.data(), text.size());
    EndAt(text.size());
    return true;
  }
  if (!SetExactLength(text.size())) return false;
  text.copy(buffer_, text.size());
  return true;
}

template <typename Unit>
bool BasicString<Unit>::SetLength(size_t length) {
  if (!Grow(length, true)) return false;
  EndAt(length);
  return true;
}

template <typename Unit>
void BasicString<Unit>::Free() {
  MemFree(std::exchange(buffer_, nullptr));
  length_ = capacity_ = 0;
}

template <typename Unit>
bool BasicString<Unit>::AppendRepeated(Unit unit, size_t count) {
  if (!Reserve(count, true)) return false;
  std::fill_n(buffer_ + length_, count, unit);
  EndAt(length_ + count);
  return true;
}

template <typename Unit>
bool BasicString<Unit>::AppendEx(Text text, bool round) {
  const bool own = Holds(text.data());
  const size_t ownStart = own ? text.data() - buffer_ : 0;
  if (!Reserve(text.size(), round)) return false;
  Text::traits_type::move(buffer_ + length_, own ? buffer_ + ownStart : text.data(), text.size());
  EndAt(length_ + text.size());
  return true;
}

template <typename Unit>
bool BasicString<Unit>::Grow(size_t length, bool round) {
  return length <= capacity_ || Reallocate(round ? length | (kGrowthStep - 1) : length);
}

template <typename Unit>
bool BasicString<Unit>::Reserve(size_t added, bool round) {
  return added <= kMaxLength && Grow(length_ + added, round);
}

template <typename Unit>
bool BasicString<Unit>::FormatList(Text format, platform::FormatArguments arguments) {
  // The text is printed elsewhere first, because an argument may lie in this buffer.
  std::array<Unit, kShortText> shortText;
  const auto length = platform::Printf(shortText, format, arguments);
  if (!length) return false;
  BasicString longText;
  if (*length > kShortText) {
    if (!longText.SetLength(*length)) return false;
    platform::Printf(longText.Units(), format, arguments);
  }
  if (!SetLength(*length)) return false;
  std::copy_n(longText.IsEmpty() ? shortText.data() : longText.CStr(), *length, buffer_);
  return true;
}

template <typename Unit>
void BasicString<Unit>::Trim() {
  Text text = View();
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  Text::traits_type::move(buffer_, text.data(), text.size());
  EndAt(text.size());
}

template <typename Unit>
bool BasicString<Unit>::EndWithPeriod() {
  size_t length = length_;
  while (length > 1 && static_cast<std::make_unsigned_t<Unit>>(buffer_[length - 1]) <= ' ') {
    --length;
  }
  EndAt(length);
  return View().ends_with('.') || AppendRepeated('.', 1);
}

template <>
bool WideString::AssignFromAnsi(std::string_view text) {
  return SetExactLength(AnsiToWideLength(text)) && AnsiToWide(text, Units());
}

template <>
bool WideString::ToUtf8(NarrowString& out) const {
  return WideToUtf8(View(), out);
}

template <>
bool WideString::ToAnsiText(NarrowString& out) const {
  return WideToAnsiText(View(), out);
}

template <>
bool WideString::ToUtf8Text(NarrowString& out) const {
  return WideToUtf8Text(View(), out);
}

template <>
bool NarrowString::AssignFromWide(std::u16string_view text) {
  return SetExactLength(WideToAnsiLength(text)) && WideToAnsi(text, Units());
}

template <>
bool NarrowString::AssignFromWideZ(const char16_t* text) {
  return AssignFromWide(TextView(text));
}

template <>
bool NarrowString::AppendFromWide(std::u16string_view text) {
  const size_t start = length_;
  return SetLength(start + WideToAnsiLength(text)) && WideToAnsi(text, Units().subspan(start));
}

template class BasicString<char16_t>;
template class BasicString<char>;

}  // namespace foliant
