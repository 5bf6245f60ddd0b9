/*
 * Converts between UTF-16 and 8-bit text in two ways. ToUtf8, ToUtf16 and the ANSI functions leave
 * the whole conversion to the platform layer, while the others loop over the characters themselves
 * and put the units of each into an Output. In both ways an empty buffer asks for the length
 * alone, so a caller can measure, allocate and then convert with the same function.
 */
#include "utility/text/utf.h"

#include <algorithm>

#include "platform/unicode.h"

namespace foliant {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

/// Writes as far as its buffer has room, or only counts when it has none at all.
template <typename Unit>
class Output {
 public:
  explicit Output(std::span<Unit> buffer) : buffer_(buffer) {}

  bool IsFull() const { return !buffer_.empty() && count_ == buffer_.size(); }
  size_t Count() const { return count_; }

  void Put(std::basic_string_view<Unit> units) {
    // The copy is clipped to the room left and returns what it copied, so the count never passes
    // the buffer's size and IsFull ends the caller's loop. With 4 bytes of room, the mark takes 3
    // and U+20AC (E2 82 AC) leaves only its E2.
    count_ += buffer_.empty() ? units.size()
                              : units.copy(buffer_.data() + count_, buffer_.size() - count_);
  }

 private:
  std::span<Unit> buffer_;
  size_t count_ = 0;
};

size_t Encode(std::u16string_view text, std::string_view mark, std::span<char> out) {
  // A mark that the text brings along is dropped, so the output starts with `mark` alone, or with
  // none where that is empty.
  if (text.starts_with(platform::kByteOrderMark)) text.remove_prefix(1);
  Output output(out);
  output.Put(mark);
  while (!text.empty() && !output.IsFull()) {
    output.Put(platform::EncodeUtf8(platform::TakeCodePoint(text)));
  }
  return output.Count();
}

char32_t TakeUncheckedSequence(std::string_view& bytes, bool keep8bit) {
  const auto lead = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  // ASCII and stray continuation bytes stand alone: 0x85 gives 0x85 with `keep8bit`, else 0x05.
  if (lead < 0xC0) return keep8bit ? lead : lead & 0x7F;

  const size_t following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  const std::string_view tail = bytes.substr(0, following);
  bytes.remove_prefix(tail.size());
  // The mask keeps the lead's own bits. E2 has two bytes following, so 0x3F >> 2 leaves 0x0F, and
  // E2 82 AC gives 2, then 0x82, then 0x20AC. If the text ends early, the bytes that are there
  // make the value.
  char32_t value = lead & (0x3FU >> following);
  for (const char next : tail) value = value << 6 | (next & 0x3F);
  return value;
}

}  // namespace

String ToUtf8(std::u16string_view text) {
  String converted(platform::WideToMultiByte(text, {}), 0);
  platform::WideToMultiByte(text, converted);
  return converted;
}

U16String ToUtf16(std::string_view text) {
  U16String converted(platform::MultiByteToWide(text, {}), 0);
  platform::MultiByteToWide(text, converted);
  return converted;
}

size_t Utf16ToUtf8(std::u16string_view text, std::span<char> out) {
  return text.empty() ? 0 : Encode(text, kUtf8Mark, out);
}

size_t Utf8ToUtf16(std::string_view bytes, std::span<char16_t> out, bool keep8bit) {
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  Output output(out);
  while (!bytes.empty() && !output.IsFull()) {
    output.Put(platform::EncodeUtf16(TakeUncheckedSequence(bytes, keep8bit)));
  }
  return output.Count();
}

bool WideToUtf8(std::u16string_view text, NarrowString& out) {
  // Freed first, so that an early return leaves no old text behind.
  out.Free();
  if (text.empty() || !out.SetLength(Encode(text, "", {}))) return false;
  Encode(text, "", out.Units());
  return true;
}

size_t WideToAnsiLength(std::u16string_view text) { return platform::WideToMultiByte(text, {}); }

size_t AnsiToWideLength(std::string_view text) { return platform::MultiByteToWide(text, {}); }

bool WideToAnsi(std::u16string_view text, std::span<char> out) {
  // The count is compared after the call, so on false `out` may already have been written to.
  return platform::WideToMultiByte(text, out) <= out.size();
}

bool AnsiToWide(std::string_view text, std::span<char16_t> out) {
  return platform::MultiByteToWide(text, out) <= out.size();
}

}  // namespace foliant
