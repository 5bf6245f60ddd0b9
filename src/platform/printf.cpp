/*
 * Turns a format string and a list of type-tagged arguments into text in a caller's buffer, for
 * char and char16_t from one template. A Printer copies literal text, reads the field after a '%'
 * and dispatches on its letter until the format is used up. The format, the arguments and the
 * output are views that shrink from the front, so the order of calls decides what each step sees.
 * A conversion that fails ends the run without a length, though text written before it stays in
 * the buffer.
 */
#include "platform/printf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/unicode.h"

namespace foliant::platform {
namespace {

constexpr int64_t kMaxCount = INT32_MAX;
constexpr size_t kDefaultPrecision = 6;
// Bounds the stack buffer of PrintFloat. The largest double has 309 digits before the point, so
// fixed style needs at most 309 + 1 + 512 = 822 characters, and the buffer has 1024.
constexpr size_t kMaxFloatPrecision = 512;
constexpr size_t kAddressDigits = 16;

/// What stands between a '%' and its conversion letter.
struct Field {
  bool leftAligned = false;
  bool zeroPadded = false;
  bool alternate = false;
  // Empty, "+" or a space; it goes before a signed or floating number that is not negative.
  std::string_view positiveSign;
  size_t width = 0;
  std::optional<size_t> precision;
  int bits = 32;
};

void ToUpper(std::span<char> text) {
  for (char& letter : text) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  }
}

template <typename Unit>
class Printer {
 public:
  using Text = std::basic_string_view<Unit>;

  Printer(std::span<Unit> out, Text format, FormatArguments arguments)
      : out_(out), format_(format), arguments_(arguments) {}

  std::optional<size_t> Run() {
    while (true) {
      const Text literal = format_.substr(0, format_.find('%'));
      Put(literal);
      format_.remove_prefix(literal.size());
      if (!Skip("%")) return length_;
      // Flags, width and precision of the last conversion must not reach the next one.
      field_ = {};
      if (!ReadField() || !Convert()) return std::nullopt;
    }
  }

 private:
  bool Skip(std::string_view word) {
    if (!std::ranges::equal(format_.substr(0, word.size()), word)) return false;
    format_.remove_prefix(word.size());
    return true;
  }

  template <typename Value>
  const Value* TakeArgument() {
    // A mismatch consumes nothing, so PrintText can ask again for text of the other width.
    const Value* value = arguments_.empty() ? nullptr : std::get_if<Value>(&arguments_[0].value);
    if (value) arguments_ = arguments_.subspan(1);
    return value;
  }

  bool ReadFlag() {
    if (Skip("-")) return field_.leftAligned = true;
    if (Skip("0")) return field_.zeroPadded = true;
    if (Skip("#")) return field_.alternate = true;
    const bool plus = Skip("+");
    if (!plus && !Skip(" ")) return false;
    // A '+' wins over a space in either order.
    if (field_.positiveSign != "+") field_.positiveSign = plus ? "+" : " ";
    return true;
  }

  std::optional<int64_t> ReadCount() {
    if (Skip("*")) {
      const auto* count = TakeArgument<uint64_t>();
      if (!count) return std::nullopt;
      // The argument arrives widened to 64 bits and the cast brings back its sign. As a width, -5
      // then means five columns, left aligned.
      return static_cast<int32_t>(*count);
    }
    int64_t count = 0;
    for (; !format_.empty() && format_[0] >= '0' && format_[0] <= '9'; format_.remove_prefix(1)) {
      count = count * 10 + (format_[0] - '0');
      // Checked at each digit, so the count cannot overflow however long the number is.
      if (count > kMaxCount) return std::nullopt;
    }
    return count;
  }

  int ReadBits() {
    // Longer words come first: were "I" tried before "I64", the 6 would be taken for the
    // conversion letter.
    if (Skip("I32")) return 32;
    if (Skip("I64") || Skip("ll") || Skip("I") || Skip("z")) return 64;
    if (Skip("l") || Skip("w")) return 32;
    return Skip("h") ? 16 : 32;
  }

  bool ReadField() {
    while (ReadFlag()) {
    }
    const auto width = ReadCount();
    if (!width) return false;
    field_.leftAligned |= *width < 0;
    field_.width = std::abs(*width);
    if (Skip(".")) {
      const auto precision = ReadCount();
      if (!precision) return false;
      // A negative count from '*' leaves the precision unset, while a bare dot gives zero.
      if (*precision >= 0) field_.precision = *precision;
    }
    field_.bits = ReadBits();
    return !format_.empty();
  }

  bool Convert() {
    const Unit letter = format_.front();
    format_.remove_prefix(1);
    switch (letter) {
      case '%': Repeat('%', 1); return true;
      case 'd':
      case 'i': return PrintInteger(10, true, false);
      case 'u': return PrintInteger(10, false, false);
      case 'o': return PrintInteger(8, false, false);
      case 'x':
      case 'X': return PrintInteger(16, false, letter == 'X');
      case 'p': return PrintAddress();
      case 'f': return PrintFloat(std::chars_format::fixed, false);
      case 'e':
      case 'E': return PrintFloat(std::chars_format::scientific, letter == 'E');
      case 'g':
      case 'G': return PrintFloat(std::chars_format::general, letter == 'G');
      case 'c': return PrintCharacter();
      case 's':
      case 'S': return PrintText();
      default: return false;
    }
  }

  bool PrintInteger(int base, bool isSigned, bool upperCase) {
    const auto* argument = TakeArgument<uint64_t>();
    if (!argument) return false;
    // Keeps the low bits of the chosen size. With %hd, 65535 exceeds 0xFFFF / 2 and is negative;
    // its magnitude is (0 - 65535) & 0xFFFF = 1, so it prints as -1.
    const uint64_t mask = UINT64_MAX >> (64 - field_.bits);
    const bool negative = isSigned && (*argument & mask) > mask / 2;
    const uint64_t magnitude = (negative ? 0 - *argument : *argument) & mask;

    // A 64-bit number needs at most 22 digits, in octal.
    std::array<char, 24> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, base).ptr;
    // Zero with an explicit precision of zero has no digits at all.
    const size_t count = magnitude == 0 && field_.precision == 0U ? 0 : end - digits.data();
    if (upperCase) ToUpper(digits);

    std::string_view prefix = negative ? "-" : isSigned ? field_.positiveSign : "";
    if (field_.alternate && magnitude != 0 && base != 10) {
      prefix = base == 8 ? "0" : upperCase ? "0X" : "0x";
    }
    // An explicit precision sets the number of digits, so the rest of the width is filled with
    // spaces.
    if (field_.precision) field_.zeroPadded = false;
    const size_t zeros = std::max(field_.precision.value_or(0), count) - count;
    PutField(prefix, zeros, std::string_view(digits.data(), count));
    return true;
  }

  bool PrintAddress() {
    field_.bits = 64;
    field_.precision = kAddressDigits;
    return PrintInteger(16, false, true);
  }

  bool PrintFloat(std::chars_format style, bool upperCase) {
    const auto* value = TakeArgument<double>();
    if (!value) return false;
    const size_t precision = std::min(field_.precision.value_or(kDefaultPrecision),  //
                                      kMaxFloatPrecision);
    std::array<char, 2 * kMaxFloatPrecision> digits;
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(*value),
                              style, static_cast<int>(precision))
                    .ptr;
    if (upperCase) ToUpper({digits.data(), end});
    // Zeros in front of inf or nan would make no number, so these are padded with spaces.
    if (!std::isfinite(*value)) field_.zeroPadded = false;
    // The digits come from the absolute value; signbit also gives negative zero its minus.
    PutField(std::signbit(*value) ? "-" : field_.positiveSign, 0,
             std::string_view(digits.data(), end));
    return true;
  }

  bool PrintCharacter() {
    const auto* code = TakeArgument<uint64_t>();
    if (!code) return false;
    const auto unit = static_cast<Unit>(*code);
    PutField("", 0, Text(&unit, 1));
    return true;
  }

  bool PrintText() {
    const auto print = [this](Text text) {
      // Precision counts units of the output, after any conversion between UTF-8 and UTF-16.
      PutField("", 0, text.substr(0, field_.precision.value_or(Text::npos)));
      return true;
    };
    if (const auto* text = TakeArgument<Text>()) return print(*text);
    if constexpr (std::is_same_v<Unit, char>) {
      const auto* wide = TakeArgument<std::u16string_view>();
      return wide && print(ToUtf8(*wide));
    } else {
      const auto* narrow = TakeArgument<std::string_view>();
      return narrow && print(ToUtf16(*narrow));
    }
  }

  // Zero padding goes behind the prefix: -42 with %05d uses 3 of 5 columns, so two zeros follow
  // the minus and give -0042. Left alignment overrides it and pads with spaces at the end.
  template <typename Body>
  void PutField(std::string_view prefix, size_t zeros, Body body) {
    const size_t used = prefix.size() + zeros + body.size();
    const size_t padding = std::max(field_.width, used) - used;
    if (!field_.leftAligned && !field_.zeroPadded) Repeat(' ', padding);
    Put(prefix);
    Repeat('0', !field_.leftAligned && field_.zeroPadded ? zeros + padding : zeros);
    Put(body);
    if (field_.leftAligned) Repeat(' ', padding);
  }

  /// Counts `count` units, and gives the room that is left for them.
  std::span<Unit> Claim(size_t count) {
    // Once the buffer is full the room is empty but the count goes on, so a caller learns the
    // needed size even from an empty buffer.
    const std::span<Unit> room = out_.first(std::min(count, out_.size()));
    out_ = out_.subspan(room.size());
    length_ += count;
    return room;
  }

  template <typename Units>
  void Put(Units units) {
    const std::span<Unit> room = Claim(units.size());
    std::copy_n(units.begin(), room.size(), room.begin());
  }

  void Repeat(Unit unit, size_t count) { std::ranges::fill(Claim(count), unit); }

  std::span<Unit> out_;
  Text format_;
  FormatArguments arguments_;
  Field field_;
  size_t length_ = 0;
};

}  // namespace

std::optional<size_t> Printf(std::span<char> out, std::string_view format,
                             FormatArguments arguments) {
  return Printer(out, format, arguments).Run();
}

std::optional<size_t> Printf(std::span<char16_t> out, std::u16string_view format,
                             FormatArguments arguments) {
  return Printer(out, format, arguments).Run();
}

}  // namespace foliant::platform
