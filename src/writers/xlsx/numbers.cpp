/*
 * Decides whether a text is one number, and rewrites it with a point as the decimal symbol and
 * without separators. Blanks and the sign come off first, so that the digits can then be read
 * strictly.
 */
#include "writers/xlsx/numbers.h"

#include <algorithm>
#include <utility>

namespace foliant {
namespace {

constexpr std::u16string_view kBlanks = u" \t\u00A0";
constexpr size_t kMaxNumberLength = 15;
constexpr int kGroupDigits = 3;

std::u16string_view TrimBlanks(std::u16string_view text) {
  // For a text of blanks alone npos is held to the size, which leaves an empty text; below, npos +
  // 1 gives 0.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// It reads from the right, where the groups of digits start.
std::optional<String> ReadMagnitude(std::u16string_view text, char16_t decimalSymbol,
                                    char16_t thousandsSeparator) {
  if (text.find_first_of(kBlanks) != std::u16string_view::npos) return std::nullopt;
  String number;
  bool hasDigit = false;
  bool hasDecimal = false;
  int groupDigits = 0;
  for (auto unit = text.rbegin(); unit != text.rend(); ++unit) {
    if (*unit == decimalSymbol) {
      if (std::exchange(hasDecimal, true)) return std::nullopt;
      number += '.';
      // The digits so far were decimals and do not count towards a group.
      groupDigits = 0;
    } else if (*unit == thousandsSeparator && thousandsSeparator != 0) {
      // Three digits must lie between a separator and the next mark to its right: "1,234.5"
      // passes, "12,34" does not.
      if (std::exchange(groupDigits, 0) != kGroupDigits) return std::nullopt;
    } else if (*unit >= u'0' && *unit <= u'9') {
      number += static_cast<char>(*unit);
      hasDigit = true;
      ++groupDigits;
    } else {
      return std::nullopt;
    }
  }
  if (!hasDigit) return std::nullopt;
  std::ranges::reverse(number);
  return number;
}

}  // namespace

std::optional<String> NormalizeXlsxNumber(std::u16string_view text, char16_t decimalSymbol,
                                          char16_t thousandsSeparator) {
  text = TrimBlanks(text);
  const bool isNegative = text.starts_with(u'-');
  if (isNegative || text.starts_with(u'+')) text = TrimBlanks(text.substr(1));

  std::optional<String> number = ReadMagnitude(text, decimalSymbol, thousandsSeparator);
  if (!number) return std::nullopt;
  if (isNegative) number->insert(number->begin(), '-');
  // The sign and the point count too: "-1234567890123.5" has 16 characters and stays text.
  if (number->size() > kMaxNumberLength) return std::nullopt;
  return number;
}

}  // namespace foliant
